# Compares the dynamic symbol table of the built library, demangled, with the committed list
# of the public interface: a missing entry is a lost family, an extra one a leaked helper.
# Usage: cmake -DNM=<nm> -DLIBRARY=<path> -DBASELINE=<file> -P check_exported_symbols.cmake
execute_process(
  COMMAND "${NM}" -D --defined-only -C "${LIBRARY}"
  OUTPUT_VARIABLE table
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()

string(REPLACE "\n" ";" lines "${table}")
set(actual "")
foreach(line IN LISTS lines)
  # "<address> <type> <demangled name>"
  if(line MATCHES "^[0-9a-fA-F]+ [A-Za-z] (.+)$")
    list(APPEND actual "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES actual)

file(STRINGS "${BASELINE}" expected)
list(REMOVE_DUPLICATES expected)

set(missing ${expected})
list(REMOVE_ITEM missing ${actual})
set(extra ${actual})
list(REMOVE_ITEM extra ${expected})

if(missing OR extra)
  list(JOIN missing "\n  " missing_text)
  list(JOIN extra "\n  " extra_text)
  message(FATAL_ERROR "Exported symbols differ from ${BASELINE}\n"
    "missing:\n  ${missing_text}\nunexpected:\n  ${extra_text}\n"
    "If the change of interface is deliberate, update the baseline.")
endif()
list(LENGTH actual count)
message(STATUS "${count} exported symbols match the baseline")
