# SPDX-License-Identifier: MIT
# Writes cmake/presets/cross.json, the cross builds' presets, from the one list of targets
# below: for each target a Debug and a Release configure preset, and the build, test and
# workflow presets of each. CMake presets cannot loop, so the JSON is written out in full.
#
#   cmake -P cmake/presets/cross_presets.cmake             rewrites cross.json
#   cmake -DCHECK=ON -P cmake/presets/cross_presets.cmake  fails when cross.json differs
cmake_minimum_required(VERSION 3.25)

# preset name | toolchain file in cmake/toolchains/ | what the build runs on
#   [| cache variables of its own, NAME=VALUE separated by commas]
set(norvex_cross_targets
  "aarch64|aarch64-linux-gnu|aarch64 Linux (qemu-aarch64)"
  "ppc64le|powerpc64le-linux-gnu|ppc64le Linux (qemu-ppc64le)"
  "s390x|s390x-linux-gnu|s390x Linux, big-endian (qemu-s390x)"
  "riscv64|riscv64-linux-gnu|riscv64 Linux (qemu-riscv64)"
  "armhf|arm-linux-gnueabihf|32-bit ARM hard-float Linux (qemu-arm)"
  "i686|i686-linux-gnu|32-bit x86 Linux, SSE2 arithmetic (qemu-i386)"
  "x86-64-nofma|x86_64-nofma|x86-64 Linux on a CPU without AVX2 or FMA (qemu-x86_64 -cpu Nehalem)"
  "mingw64|x86_64-w64-mingw32|Windows x86-64 DLL, MinGW-w64 (Wine)"
  # Debian's emscripten has no LTO system libraries; the example page is built for Chromium.
  "wasm|wasm32-emscripten|WebAssembly, emscripten (Node, headless Chromium)|NORVEX_MATH_BUILD_EXAMPLES=ON,NORVEX_MATH_IPO=OFF")
# preset suffix | CMAKE_BUILD_TYPE | its optimisation
set(norvex_cross_builds
  "debug|Debug|-O0"
  "release|Release|-O2")

set(configure "")
set(build "")
set(test "")
set(workflow "")
foreach(target IN LISTS norvex_cross_targets)
  string(REPLACE "|" ";" target "${target}")
  list(GET target 0 name)
  list(GET target 1 toolchain)
  list(GET target 2 description)
  set(extra_variables "")
  list(LENGTH target fields)
  if(fields GREATER 3)
    list(GET target 3 extra)
    string(REPLACE "," ";" extra "${extra}")
    foreach(assignment IN LISTS extra)
      string(REGEX MATCH "^([^=]+)=(.*)$" assignment "${assignment}")
      string(APPEND extra_variables ",
        \"${CMAKE_MATCH_1}\": \"${CMAKE_MATCH_2}\"")
    endforeach()
  endif()
  foreach(kind IN LISTS norvex_cross_builds)
    string(REPLACE "|" ";" kind "${kind}")
    list(GET kind 0 suffix)
    list(GET kind 1 type)
    list(GET kind 2 optimisation)
    set(preset "cross-${name}-${suffix}")
    string(APPEND configure ",
    {
      \"name\": \"${preset}\",
      \"displayName\": \"${description}, ${type} ${optimisation}\",
      \"inherits\": \"cross-base\",
      \"toolchainFile\": \"\${sourceDir}/cmake/toolchains/${toolchain}.cmake\",
      \"cacheVariables\": {
        \"CMAKE_BUILD_TYPE\": \"${type}\"${extra_variables}
      }
    }")
    string(APPEND build "
    {
      \"name\": \"${preset}\",
      \"configurePreset\": \"${preset}\"
    },")
    string(APPEND test ",
    {
      \"name\": \"${preset}\",
      \"inherits\": \"cross-test-base\",
      \"configurePreset\": \"${preset}\"
    }")
    string(APPEND workflow "
    {
      \"name\": \"${preset}\",
      \"steps\": [
        {
          \"type\": \"configure\",
          \"name\": \"${preset}\"
        },
        {
          \"type\": \"build\",
          \"name\": \"${preset}\"
        },
        {
          \"type\": \"test\",
          \"name\": \"${preset}\"
        }
      ]
    },")
  endforeach()
endforeach()
# The last entry of a JSON array has no comma.
string(REGEX REPLACE ",$" "" build "${build}")
string(REGEX REPLACE ",$" "" workflow "${workflow}")

set(json "{
  \"version\": 6,
  \"cmakeMinimumRequired\": {
    \"major\": 3,
    \"minor\": 25,
    \"patch\": 0
  },
  \"configurePresets\": [
    {
      \"name\": \"cross-base\",
      \"hidden\": true,
      \"generator\": \"Ninja\",
      \"binaryDir\": \"\${sourceDir}/build/\${presetName}\",
      \"cacheVariables\": {
        \"CMAKE_COMPILE_WARNING_AS_ERROR\": \"ON\",
        \"CMAKE_CXX_FLAGS_RELEASE\": \"-O2 -DNDEBUG\",
        \"CMAKE_C_FLAGS_RELEASE\": \"-O2 -DNDEBUG\",
        \"NORVEX_MATH_BUILD_EXAMPLES\": \"OFF\",
        \"NORVEX_MATH_BUILD_DOCS\": \"OFF\"
      }
    }${configure}
  ],
  \"buildPresets\": [${build}
  ],
  \"testPresets\": [
    {
      \"name\": \"cross-test-base\",
      \"hidden\": true,
      \"output\": {
        \"outputOnFailure\": true
      },
      \"execution\": {
        \"noTestsAction\": \"error\",
        \"stopOnFailure\": false
      }
    }${test}
  ],
  \"workflowPresets\": [${workflow}
  ]
}
")

set(file "${CMAKE_CURRENT_LIST_DIR}/cross.json")
if(CHECK)
  file(READ "${file}" committed)
  if(NOT committed STREQUAL json)
    message(FATAL_ERROR "${file} is not what cmake/presets/cross_presets.cmake writes: change "
      "the list of targets there and run `cmake -P cmake/presets/cross_presets.cmake`")
  endif()
  message(STATUS "cross.json matches the list of cross targets")
else()
  file(WRITE "${file}" "${json}")
endif()
