# SPDX-License-Identifier: MIT
# Runs the SVG example and fails unless it writes exactly the committed docs/example.svg.
#   cmake -DPROGRAM=<norvex_math_svg_example> -DOUTPUT=<file> -DCOMMITTED=<docs/example.svg>
#         -P svg_up_to_date.cmake
execute_process(COMMAND "${PROGRAM}" "${OUTPUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed: ${result}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUTPUT}" "${COMMITTED}"
  RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "docs/example.svg is out of date; refresh it with\n"
    "  ${PROGRAM} ${COMMITTED}")
endif()
