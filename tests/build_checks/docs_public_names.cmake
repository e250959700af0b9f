# SPDX-License-Identifier: MIT
# The reference pages are built from the public headers' /// comments and describe what a host
# can see: no comment may name a data member (the names that end in "_").
# Usage: cmake -DHEADERS=<a.h|b.h|...> -P docs_public_names.cmake
cmake_policy(VERSION 3.25)
string(REPLACE "|" ";" headers "${HEADERS}")
set(found "")
foreach(header IN LISTS headers)
  file(STRINGS "${header}" comments REGEX "^ *///")
  foreach(line IN LISTS comments)
    if(line MATCHES "[A-Za-z0-9]_([^A-Za-z0-9_]|$)")
      string(APPEND found "\n${header}: ${line}")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "documentation comments name private members:${found}")
endif()
