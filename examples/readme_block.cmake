# SPDX-License-Identifier: MIT
# Keeps the programs README.md shows honest. For a source examples/NAME.cpp, README.md holds,
# between the marker comments
#   <!-- begin example: examples/NAME.cpp -->  and  <!-- end example -->,
# a C++ block and then, after the line "prints", a text block. The C++ block must be the
# source file and the text block what the built program prints.
#   cmake -DREADME=<README.md> -DSOURCE=<examples/NAME.cpp> -DPROGRAM=<built example>
#         [-DUPDATE=ON] -P readme_block.cmake
# UPDATE=ON rewrites both blocks from the file and the program instead of comparing.
get_filename_component(source_name "${SOURCE}" NAME)
set(begin_marker "<!-- begin example: examples/${source_name} -->\n")
set(end_marker "<!-- end example -->\n")

file(READ "${README}" readme)
file(READ "${SOURCE}" source)
# The licence line belongs to the file, not to the program a reader copies.
string(REGEX REPLACE "^// SPDX-License-Identifier: [^\n]*\n" "" source "${source}")
execute_process(COMMAND "${PROGRAM}" OUTPUT_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed: ${status}")
endif()
set(expected "${begin_marker}```cpp\n${source}```\n\nprints\n\n```text\n${output}```\n${end_marker}")

string(FIND "${readme}" "${begin_marker}" start)
if(start EQUAL -1)
  message(FATAL_ERROR "README.md has no marker ${begin_marker}")
endif()
# The first end marker after this example's begin marker.
string(SUBSTRING "${readme}" ${start} -1 from_start)
string(FIND "${from_start}" "${end_marker}" stop)
if(stop EQUAL -1)
  message(FATAL_ERROR "README.md has no ${end_marker} after ${begin_marker}")
endif()
string(LENGTH "${end_marker}" end_length)
math(EXPR length "${stop} + ${end_length}")
string(SUBSTRING "${readme}" ${start} ${length} actual)

if(UPDATE)
  string(SUBSTRING "${readme}" 0 ${start} before)
  math(EXPR after_start "${start} + ${length}")
  string(SUBSTRING "${readme}" ${after_start} -1 after)
  file(WRITE "${README}" "${before}${expected}${after}")
  message(STATUS "README.md's example rewritten from ${SOURCE}")
elseif(NOT actual STREQUAL expected)
  message(FATAL_ERROR "README.md's example is not ${SOURCE} and its output. README.md has\n"
    "${actual}\nwhere it should have\n${expected}\nRefresh it with\n  cmake -DREADME=${README} "
    "-DSOURCE=${SOURCE} -DPROGRAM=${PROGRAM} -DUPDATE=ON -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
