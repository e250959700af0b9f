# SPDX-License-Identifier: MIT
# Compares the exported symbols of the built library, demangled, with the committed list of
# the public interface, the one record of it (the Linux version script is generated from it):
# a missing entry is a lost family, an extra one a leaked helper. An ELF library's exports are
# its dynamic symbol table (nm -D); a Windows DLL's are its export table (objdump -p). The
# list spells std::size_t as on 64-bit Linux ("unsigned long"); the target's own spelling is
# mapped to it.
# Usage: cmake -DFORMAT=ELF|PE -DNM=<nm> -DOBJDUMP=<objdump> -DSIZE_T=<spelling>
#              -DLIBRARY=<path> -DBASELINE=<file> -P check_exported_symbols.cmake

cmake_policy(VERSION 3.25)

if(FORMAT STREQUAL "PE")
  # objdump -C leaves the export table mangled: the binutils' c++filt beside it demangles,
  # in the short form (std::ostream) that nm -C prints.
  get_filename_component(binutils_dir "${OBJDUMP}" DIRECTORY)
  get_filename_component(objdump_name "${OBJDUMP}" NAME)
  string(REPLACE "objdump" "c++filt" cxxfilt_name "${objdump_name}")
  find_program(CXXFILT NAMES "${cxxfilt_name}" c++filt HINTS "${binutils_dir}" REQUIRED)
  execute_process(
    COMMAND "${OBJDUMP}" -p "${LIBRARY}"
    COMMAND "${CXXFILT}" --no-verbose
    OUTPUT_VARIABLE table
    RESULT_VARIABLE status)
  # The name table follows "[Ordinal/Name Pointer] Table", one "[   n] name" line each.
  string(FIND "${table}" "[Ordinal/Name Pointer] Table" start)
  if(start LESS 0)
    set(table "")
  else()
    string(SUBSTRING "${table}" ${start} -1 table)
  endif()
  set(entry_regex "^[ \t]+\\[ *[0-9]+\\] (.+)$")
else()
  execute_process(
    COMMAND "${NM}" -D --defined-only -C "${LIBRARY}"
    OUTPUT_VARIABLE table
    RESULT_VARIABLE status)
  # "<address> <type> <demangled name>"
  set(entry_regex "^[0-9a-fA-F]+ [A-Za-z] (.+)$")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "reading the exports of ${LIBRARY} failed")
endif()

string(REPLACE ";" "\\;" table "${table}")
string(REPLACE "\n" ";" lines "${table}")
set(actual "")
foreach(line IN LISTS lines)
  if(line MATCHES "${entry_regex}")
    set(name "${CMAKE_MATCH_1}")
    if(DEFINED SIZE_T AND NOT SIZE_T STREQUAL "unsigned long")
      # Twice: one pass leaves every second of two neighbouring parameters.
      foreach(pass 1 2)
        string(REGEX REPLACE "([(, ])${SIZE_T}([,)])" "\\1unsigned long\\2" name "${name}")
      endforeach()
    endif()
    list(APPEND actual "${name}")
  endif()
endforeach()
list(REMOVE_DUPLICATES actual)
if(NOT actual)
  message(FATAL_ERROR "no exported symbols read from ${LIBRARY}")
endif()

file(STRINGS "${BASELINE}" expected)
list(REMOVE_DUPLICATES expected)
if(FORMAT STREQUAL "PE")
  # MinGW-w64 compares type information by the names' contents, never by address, and
  # exports no "typeinfo name" objects.
  list(FILTER expected EXCLUDE REGEX "^typeinfo name for ")
endif()

set(missing ${expected})
list(REMOVE_ITEM missing ${actual})
set(extra ${actual})
list(REMOVE_ITEM extra ${expected})

if(missing OR extra)
  list(JOIN missing "\n  " missing_text)
  list(JOIN extra "\n  " extra_text)
  message(FATAL_ERROR "Exported symbols differ from ${BASELINE}\n"
    "missing:\n  ${missing_text}\nunexpected:\n  ${extra_text}\n"
    "If the change of interface is deliberate, edit the list: the Linux version script follows "
    "it at the next configure.")
endif()
list(LENGTH actual count)
message(STATUS "${count} exported symbols match the baseline")
