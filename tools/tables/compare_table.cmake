# SPDX-License-Identifier: MIT
# Runs a table generator (GENERATOR), lays its output out with clang-format (FORMAT, the
# project's .clang-format) into OUTPUT and fails unless HEADER, the committed table, is the
# same byte for byte; with REFRESH=ON it writes HEADER instead.
if(REFRESH)
  set(OUTPUT "${HEADER}")
endif()
execute_process(COMMAND "${GENERATOR}" OUTPUT_FILE "${OUTPUT}.raw" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${status}")
endif()
execute_process(COMMAND "${FORMAT}" --style=file "--assume-filename=${HEADER}"
  INPUT_FILE "${OUTPUT}.raw" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE status)
file(REMOVE "${OUTPUT}.raw")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${FORMAT} failed: ${status}")
endif()
if(REFRESH)
  return()
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${HEADER}" "${OUTPUT}"
  RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "${HEADER} is not what its generator writes (${OUTPUT}). If the "
    "generator's change is meant, refresh the tables with "
    "`cmake --build <build folder> --target refresh_tables` and commit them.")
endif()
