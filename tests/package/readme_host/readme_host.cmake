# SPDX-License-Identifier: MIT
# The README's subproject host exactly as a user pastes it, only the repository's URL filled in
# with a local clone of this source tree (its committed HEAD, as the branch main): configure,
# build, install into a scratch prefix, remove the build folder and run the installed program
# with no LD_LIBRARY_PATH. FORM=add_subdirectory puts the README's add_subdirectory line in
# place of its FetchContent lines, with the clone under third_party/.
# Usage: cmake -DSOURCE=<source tree> -DWORK=<scratch> -DFORM=FetchContent|add_subdirectory
#              -DMAIN=<host main.cpp> -DGENERATOR=<generator> -DCXX=<compiler> -P readme_host.cmake
cmake_policy(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    list(JOIN ARGV " " shown)
    message(FATAL_ERROR "${shown} failed:\n${out}")
  endif()
endfunction()

# The README's text between "<!-- begin host: NAME -->" and "<!-- end host -->", code fences
# left out.
function(readme_block name out)
  file(READ "${SOURCE}/README.md" readme)
  set(begin "<!-- begin host: ${name} -->\n```cmake\n")
  string(FIND "${readme}" "${begin}" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "README.md has no block \"${begin}\"")
  endif()
  string(LENGTH "${begin}" length)
  math(EXPR start "${start} + ${length}")
  string(SUBSTRING "${readme}" ${start} -1 rest)
  string(FIND "${rest}" "```\n<!-- end host -->" stop)
  if(stop EQUAL -1)
    message(FATAL_ERROR "README.md: the block ${name} has no end")
  endif()
  string(SUBSTRING "${rest}" 0 ${stop} block)
  set(${out} "${block}" PARENT_SCOPE)
endfunction()

find_program(GIT git)
if(NOT GIT OR NOT EXISTS "${SOURCE}/.git")
  message(STATUS "skipped: the source tree is not a git work tree")
  return()
endif()
execute_process(COMMAND "${GIT}" -C "${SOURCE}" rev-parse HEAD OUTPUT_VARIABLE head
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

file(REMOVE_RECURSE "${WORK}")
set(host "${WORK}/host")
set(clone "${WORK}/repository")
if(FORM STREQUAL "add_subdirectory")
  set(clone "${host}/third_party/Norvex_Math")
endif()
run("${GIT}" clone --quiet --no-hardlinks "${SOURCE}" "${clone}")
run("${GIT}" -C "${clone}" checkout --quiet -B main "${head}")

readme_block(FetchContent text)
string(REPLACE "<repository URL>" "file://${clone}" filled "${text}")
if(filled STREQUAL text)
  message(FATAL_ERROR "the README's host has no <repository URL> to fill in")
endif()
if(FORM STREQUAL "add_subdirectory")
  readme_block(add_subdirectory line)
  string(REGEX REPLACE "include\\(FetchContent\\).*FetchContent_MakeAvailable\\(Norvex_Math\\)\n"
    "${line}" filled "${text}")
  if(filled STREQUAL text)
    message(FATAL_ERROR "the README's host has no FetchContent lines to replace")
  endif()
endif()
file(WRITE "${host}/CMakeLists.txt" "${filled}")
file(COPY_FILE "${MAIN}" "${host}/main.cpp")

set(build "${WORK}/build")
set(prefix "${WORK}/prefix")
run("${CMAKE_COMMAND}" -S "${host}" -B "${build}" -G "${GENERATOR}" "-DCMAKE_CXX_COMPILER=${CXX}")
run("${CMAKE_COMMAND}" --build "${build}")
run("${CMAKE_COMMAND}" --install "${build}" --prefix "${prefix}")
file(REMOVE_RECURSE "${build}" "${clone}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=LD_LIBRARY_PATH
                        "${prefix}/bin/your_program"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed program does not run from ${prefix}:\n${out}")
endif()
message(STATUS "the README's ${FORM} host runs from its install prefix:\n${out}")
