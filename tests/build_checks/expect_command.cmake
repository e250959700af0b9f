# SPDX-License-Identifier: MIT
# Runs one command and checks how it ends: EXPECT=FAIL wants a non-zero exit status and, with
# REGEX, output (stdout and stderr together) that matches it, so the command failed for the
# expected reason; EXPECT=SUCCEED wants exit status 0. CTest's own WILL_FAIL and
# PASS_REGULAR_EXPRESSION cannot ask for both a failure and a message.
# COMMAND and INCLUDES are "|"-separated, since a ";" list would be split on the way through
# CTest; each non-empty INCLUDES entry becomes an -I option appended to the command.
# Usage: cmake -DCOMMAND=<arg|arg...> [-DINCLUDES=<dir|dir...>] -DEXPECT=FAIL|SUCCEED
#              [-DREGEX=<regex>] -P expect_command.cmake

cmake_policy(VERSION 3.25)
string(REPLACE "|" ";" command "${COMMAND}")
if(DEFINED INCLUDES)
  string(REPLACE "|" ";" includes "${INCLUDES}")
  foreach(dir IN LISTS includes)
    if(NOT dir STREQUAL "")
      list(APPEND command "-I${dir}")
    endif()
  endforeach()
endif()

execute_process(
  COMMAND ${command}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)

list(JOIN command " " shown)
if(EXPECT STREQUAL "FAIL")
  if(status EQUAL 0)
    message(FATAL_ERROR "expected a failure, but it succeeded:\n  ${shown}\n${output}")
  endif()
  if(DEFINED REGEX AND NOT output MATCHES "${REGEX}")
    message(FATAL_ERROR "it failed, but its output does not match \"${REGEX}\":\n  ${shown}\n"
      "${output}")
  endif()
  message(STATUS "failed as expected: ${shown}")
elseif(EXPECT STREQUAL "SUCCEED")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "expected success, got exit status ${status}:\n  ${shown}\n${output}")
  endif()
  message(STATUS "succeeded as expected: ${shown}")
else()
  message(FATAL_ERROR "EXPECT must be FAIL or SUCCEED, not \"${EXPECT}\"")
endif()
