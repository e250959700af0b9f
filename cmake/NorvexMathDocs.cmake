# SPDX-License-Identifier: MIT
# The `docs` target: HTML reference of the public headers with Doxygen, into
# <build>/docs/html, with the README as its main page. Any undocumented public type, function
# or member fails the target.
# Only defined when Doxygen is installed (Debian package doxygen).
find_package(Doxygen QUIET)
if(NOT DOXYGEN_FOUND)
  message(STATUS "Doxygen not found: no docs target")
  return()
endif()

set(NORVEX_MATH_DOCS_DIR "${PROJECT_BINARY_DIR}/docs")
# The headers are read through the build tree's include/Norvex_Math links, and paths are
# shown relative to include/, so every class page says #include <Norvex_Math/line2d.h> as a
# host writes it. The README is the main page; the pages it links to come along, so its links
# resolve.
set(NORVEX_MATH_DOCS_INPUT "")
foreach(page IN ITEMS README.md HACKING.md CHANGELOG.md)
  string(APPEND NORVEX_MATH_DOCS_INPUT " \"${PROJECT_SOURCE_DIR}/${page}\"")
endforeach()
foreach(header IN LISTS NORVEX_MATH_HEADERS)
  get_filename_component(name "${header}" NAME)
  string(APPEND NORVEX_MATH_DOCS_INPUT " \"${NORVEX_MATH_BUILD_INCLUDE}/Norvex_Math/${name}\"")
endforeach()
string(APPEND NORVEX_MATH_DOCS_INPUT " \"${NORVEX_MATH_BUILD_INCLUDE}/Norvex_Math/version.h\"")
configure_file("${PROJECT_SOURCE_DIR}/docs/Doxyfile.in" "${NORVEX_MATH_DOCS_DIR}/Doxyfile" @ONLY)

add_custom_target(docs
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${NORVEX_MATH_DOCS_DIR}/html"
  COMMAND Doxygen::doxygen "${NORVEX_MATH_DOCS_DIR}/Doxyfile"
  WORKING_DIRECTORY "${NORVEX_MATH_DOCS_DIR}"
  COMMENT "Building the API reference in ${NORVEX_MATH_DOCS_DIR}/html"
  VERBATIM)
