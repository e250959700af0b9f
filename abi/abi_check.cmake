# SPDX-License-Identifier: MIT
# Writes the library's ABI with abidw and compares it with the baseline (MODE=check: any
# difference that abidiff reports fails) or replaces the baseline (MODE=update).
# Usage: cmake -DABIDW=... -DABIDIFF=... -DLIBRARY=<.so> -DHEADERS=<h1|h2|...>
#              -DBASELINE=<abi file> -DOUTPUT=<abi file> -DMODE=check|update -P abi_check.cmake
cmake_policy(VERSION 3.25)

string(REPLACE "|" ";" headers "${HEADERS}")
set(header_args "")
foreach(header IN LISTS headers)
  list(APPEND header_args --hf "${header}")
endforeach()
# abidw sees only what the dynamic symbol table exports and the types reachable from it,
# filtered to the public headers, so changes inside the library do not show up. No paths and
# no source locations: the baseline depends neither on where the tree is nor on edits that
# move declarations to other lines.
execute_process(
  COMMAND "${ABIDW}" --drop-private-types ${header_args} --no-corpus-path --no-comp-dir-path
          --no-show-locs --type-id-style hash --out-file "${OUTPUT}" "${LIBRARY}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "abidw failed on ${LIBRARY}")
endif()

if(MODE STREQUAL "update")
  file(COPY_FILE "${OUTPUT}" "${BASELINE}")
  message(STATUS "ABI baseline written: ${BASELINE}")
  return()
endif()

execute_process(COMMAND "${ABIDIFF}" "${BASELINE}" "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The ABI differs from ${BASELINE} (abidiff above, status ${status}). If "
    "the change is deliberate: cmake --build --preset abi --target abi_baseline")
endif()
message(STATUS "ABI matches ${BASELINE}")
