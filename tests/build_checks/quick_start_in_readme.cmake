# SPDX-License-Identifier: MIT
# The Quick start that README.md shows is the one CI runs: the first code block after the
# heading "## Quick start" holds exactly the lines of .ci/quick-start, which .ci/run executes.
#   cmake -DREADME=<README.md> -DLINES=<.ci/quick-start> -P quick_start_in_readme.cmake
cmake_policy(VERSION 3.25)
file(READ "${README}" readme)
file(READ "${LINES}" lines)
string(FIND "${readme}" "\n## Quick start\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "README.md has no section \"## Quick start\"")
endif()
string(SUBSTRING "${readme}" ${start} -1 section)
string(FIND "${section}" "\n```sh\n" open)
if(open EQUAL -1)
  message(FATAL_ERROR "README.md's Quick start has no sh block")
endif()
math(EXPR open "${open} + 7")
string(SUBSTRING "${section}" ${open} -1 block)
string(FIND "${block}" "```" close)
string(SUBSTRING "${block}" 0 ${close} block)
if(NOT block STREQUAL lines)
  message(FATAL_ERROR "README.md's Quick start block is\n${block}\nbut CI runs (${LINES})\n${lines}")
endif()
message(STATUS "README.md's Quick start is what CI runs")
