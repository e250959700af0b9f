# SPDX-License-Identifier: MIT
# Compile flags of the library's own. They are applied PRIVATE to each target that wants
# them, so a host that links the library never inherits them.

# Results must be the same bits on every compiler and at every optimisation level. GCC
# contracts a*b+c into a fused multiply-add by default whenever the target has one (and
# clang does so across statements with -ffp-contract=fast), which rounds once instead of
# twice; -ffp-contract=off keeps every product and sum rounded as written. MSVC's /fp:precise
# rounds every operation and, from Visual Studio 2022 on, contracts nothing (that takes
# /fp:contract); clang-cl reads GCC's option through /clang:.
if(MSVC)
  set(NORVEX_MATH_FP_FLAGS /fp:precise)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    list(APPEND NORVEX_MATH_FP_FLAGS /clang:-ffp-contract=off)
  endif()
  set(NORVEX_MATH_WARNINGS /W4 /permissive-)
  set(NORVEX_MATH_WERROR /WX)
else()
  set(NORVEX_MATH_FP_FLAGS -ffp-contract=off)
  set(NORVEX_MATH_WARNINGS
    -Wall -Wextra -Wpedantic
    -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast -Wcast-qual
    -Wnon-virtual-dtor -Woverloaded-virtual -Wdouble-promotion -Wundef)
  set(NORVEX_MATH_WERROR -Werror)
endif()

# The presets make warnings errors through CMake's own CMAKE_COMPILE_WARNING_AS_ERROR (which
# `cmake --compile-no-warning-as-error` overrides); this option does the same for the
# library's own targets in a build configured by hand.
option(NORVEX_MATH_WARNINGS_AS_ERRORS "Treat compiler warnings as errors in the library's own targets" OFF)

function(norvex_math_private_flags target)
  target_compile_options(${target} PRIVATE ${NORVEX_MATH_FP_FLAGS} ${NORVEX_MATH_WARNINGS})
  # Debug builds check every std::array and std::vector index, so the ordinary test run
  # catches a read past the end that otherwise only a sanitizer build would see.
  target_compile_definitions(${target} PRIVATE $<$<CONFIG:Debug>:_GLIBCXX_ASSERTIONS>)
  if(NORVEX_MATH_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE ${NORVEX_MATH_WERROR})
  endif()
endfunction()

# Code of the library itself (not its tests or examples): loading the library must run none of
# its code and unloading it none either, so a host's start-up and exit never depend on the
# order of initialisation between shared objects. clang says so for every object with a
# dynamic initialiser or a destructor that runs at exit; g++ has no such warnings, and a
# build without clang relies on the clang builds of CI (and, for Windows DLLs, on the
# no_static_initialisers test).
function(norvex_math_library_code_flags target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE -Wglobal-constructors -Wexit-time-destructors)
  endif()
endfunction()

# Speed of the library's own calls. Every operation stays an exported, out-of-line symbol,
# so a host always runs the library's arithmetic under the library's flags. Inside the
# library, though, a polyline pass or a query that calls another exported operation should
# bind to the library's own definition and inline it: -fno-semantic-interposition lets the
# compiler assume nobody interposes the library's functions, -Bsymbolic-functions makes the
# linker bind the remaining calls locally, and interprocedural optimisation (Release and
# MinSizeRel, where the toolchain supports it) inlines across the source files.
# None of this changes a result: the floating-point flags above stay in force.
option(NORVEX_MATH_IPO "Build the library with interprocedural optimisation where supported" ON)

# Every loop of the library starts on a 32-byte boundary. Otherwise the kernels' loops of a
# cycle or two per element gain or lose up to half their time with the size of unrelated code
# placed before them (seen on bulk.distance_line and bulk.transform). Layout only: no bit.
function(norvex_math_align_loops target)
  if(NOT MSVC AND NOT EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -falign-loops=32)
  endif()
endfunction()

function(norvex_math_library_speed target)
  include(CheckCXXCompilerFlag)
  # A static WebAssembly library has nothing to interpose, and clang says the option is unused.
  if(NOT MSVC AND NOT EMSCRIPTEN)
    check_cxx_compiler_flag(-fno-semantic-interposition NORVEX_MATH_HAS_NO_SEMANTIC_INTERPOSITION)
  endif()
  if(NORVEX_MATH_HAS_NO_SEMANTIC_INTERPOSITION)
    target_compile_options(${target} PRIVATE -fno-semantic-interposition)
  endif()
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    target_link_options(${target} PRIVATE "LINKER:-Bsymbolic-functions")
  endif()
  norvex_math_align_loops(${target})

  # A static library's objects would carry the compiler's intermediate code, which only the
  # same compiler's interprocedural link of the host could read.
  if(NORVEX_MATH_IPO AND NORVEX_MATH_SHARED)
    if(NOT DEFINED CACHE{NORVEX_MATH_IPO_SUPPORTED})
      include(CheckIPOSupported)
      check_ipo_supported(RESULT supported OUTPUT output LANGUAGES CXX)
      if(NOT supported)
        message(STATUS "Norvex_Math: interprocedural optimisation unavailable: ${output}")
      endif()
      set(NORVEX_MATH_IPO_SUPPORTED ${supported} CACHE INTERNAL "")
    endif()
    if(NORVEX_MATH_IPO_SUPPORTED)
      set_target_properties(${target} PROPERTIES
        INTERPROCEDURAL_OPTIMIZATION_RELEASE ON
        INTERPROCEDURAL_OPTIMIZATION_MINSIZEREL ON)
    endif()
  endif()
endfunction()
