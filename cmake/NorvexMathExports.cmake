# SPDX-License-Identifier: MIT
# The exported interface is recorded once, in abi/exported_symbols.txt: one demangled name per
# line, as `nm -D -C` prints them on 64-bit Linux. The linker's version script is written from
# it here at configure time (and again whenever the list changes), and the exported_symbols
# test compares the built library's exports with the same list, so adding, removing or
# renaming an exported function is one edit of that list.
#
# Hidden visibility and NORVEX_MATH_EXPORT already decide what the library exports; the
# script also keeps out the weak instantiations of standard templates (std::vector<Point2D>
# internals and the like) that the compiler emits with default visibility. Each name is
# quoted, so the linker compares it with the demangled symbol exactly, without globbing.
set(NORVEX_MATH_EXPORTED_SYMBOLS "${PROJECT_SOURCE_DIR}/abi/exported_symbols.txt")
set(NORVEX_MATH_VERSION_SCRIPT "${PROJECT_BINARY_DIR}/exports.map")

set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${NORVEX_MATH_EXPORTED_SYMBOLS}")
file(STRINGS "${NORVEX_MATH_EXPORTED_SYMBOLS}" norvex_symbols)
set(norvex_entries "")
foreach(symbol IN LISTS norvex_symbols)
  # The list spells std::size_t as LP64 does; a 32-bit target's is unsigned int.
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    string(REPLACE "unsigned long" "unsigned int" symbol "${symbol}")
  endif()
  string(APPEND norvex_entries "      \"${symbol}\";\n")
endforeach()
file(CONFIGURE OUTPUT "${NORVEX_MATH_VERSION_SCRIPT}" CONTENT
"/* Written by cmake/NorvexMathExports.cmake from abi/exported_symbols.txt: edit that list. */
{
  global:
    extern \"C++\" {
${norvex_entries}    };
  local:
    *;
};
" @ONLY)
unset(norvex_entries)
unset(norvex_symbols)
