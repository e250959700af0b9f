# SPDX-License-Identifier: MIT
# WebAssembly (wasm32) with Debian's emscripten 3.1.6 (package emscripten): emscripten's own
# toolchain file, plus what Debian's packages need on top of it. The library is a static
# library linked into each program (WebAssembly has no shared library that loads like a native
# one); the tests run under Node (package nodejs).
#
# What Debian's packages need, set here so that no shell setup is wanted:
# - its cache (/usr/share/emscripten/cache) holds every system library prebuilt and is frozen,
#   so a build reads it and never writes: it works as any user, with no EM_CACHE;
# - at -O1 and above the linker runs emscripten's JavaScript optimiser under Node, which needs
#   the acorn parser (package node-acorn) from /usr/share/nodejs: Debian's own Node searches
#   there, a Node of other origin only with NODE_PATH, which every link therefore gets;
# - the program glue of 3.1.6 fetches its .wasm with `fetch` wherever that exists, and Node 18
#   and later have one that cannot read a file path ("Failed to parse URL"): programs compile
#   their WebAssembly synchronously, from the file, instead. A program for a web page asks for
#   -sWASM_ASYNC_COMPILATION=1 (a browser compiles large modules asynchronously only).
# Programs see the environment of the Node process that runs them, as native programs do
# (emscripten gives them a fixed one of its own), so NORVEX_PRINT_DETERMINISM_HASH works.

set(NORVEX_EMSCRIPTEN_ROOT "/usr/share/emscripten")
if(DEFINED ENV{EMSCRIPTEN})
  set(NORVEX_EMSCRIPTEN_ROOT "$ENV{EMSCRIPTEN}")
endif()
if(NOT EXISTS "${NORVEX_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
  message(FATAL_ERROR "emscripten not found in ${NORVEX_EMSCRIPTEN_ROOT} (Debian package "
    "emscripten, or set EMSCRIPTEN to its folder)")
endif()
# emscripten's file calls every target x86 otherwise.
set(EMSCRIPTEN_SYSTEM_PROCESSOR wasm32)
include("${NORVEX_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

set(NORVEX_NODE_MODULES "/usr/share/nodejs")
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=${NORVEX_NODE_MODULES}")
set(CMAKE_C_LINKER_LAUNCHER "${CMAKE_CXX_LINKER_LAUNCHER}")

# The library refuses input by throwing: C++ exceptions on, at compile and at link.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
# The tests build large vectors: memory grows past emscripten's fixed 16 MiB.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1 -sWASM_ASYNC_COMPILATION=0")
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT
  " --pre-js ${CMAKE_CURRENT_LIST_DIR}/wasm32-emscripten-environment.js")

if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  message(WARNING "node not found (Debian package nodejs): the tests of this build cannot run")
endif()
