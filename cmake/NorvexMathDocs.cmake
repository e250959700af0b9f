# The `docs` target: HTML reference of the public headers with Doxygen, into
# <build>/docs/html. Any undocumented public type, function or member fails the target.
# Only defined when Doxygen is installed (Debian package doxygen).
find_package(Doxygen QUIET)
if(NOT DOXYGEN_FOUND)
  message(STATUS "Doxygen not found: no docs target")
  return()
endif()

set(NORVEX_MATH_DOCS_DIR "${PROJECT_BINARY_DIR}/docs")
set(NORVEX_MATH_DOCS_INPUT "")
foreach(header IN LISTS NORVEX_MATH_HEADERS)
  string(APPEND NORVEX_MATH_DOCS_INPUT " \"${PROJECT_SOURCE_DIR}/${header}\"")
endforeach()
configure_file("${PROJECT_SOURCE_DIR}/docs/Doxyfile.in" "${NORVEX_MATH_DOCS_DIR}/Doxyfile" @ONLY)

add_custom_target(docs
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${NORVEX_MATH_DOCS_DIR}/html"
  COMMAND Doxygen::doxygen "${NORVEX_MATH_DOCS_DIR}/Doxyfile"
  WORKING_DIRECTORY "${NORVEX_MATH_DOCS_DIR}"
  COMMENT "Building the API reference in ${NORVEX_MATH_DOCS_DIR}/html"
  VERBATIM)
