# SPDX-License-Identifier: MIT
# Checks of the library as a build product rather than as code to call: what must not compile,
# how it must not be compiled, what a C++20 host sees, and what loading it runs. Included from
# tests/CMakeLists.txt.

set(norvex_expect "${CMAKE_CURRENT_LIST_DIR}/expect_command.cmake")
# "|"-joined, see expect_command.cmake.
set(norvex_host_includes "$<JOIN:$<TARGET_PROPERTY:Norvex_Math,INTERFACE_INCLUDE_DIRECTORIES>,|>")
set(norvex_own_includes "$<JOIN:$<TARGET_PROPERTY:Norvex_Math,INCLUDE_DIRECTORIES>,|>")

# --- a host compiled as C++20 ------------------------------------------------------------
# Built with everything else: every public header, the value-type guarantees, designated
# initialisers and the absence of point scaling, all as static_asserts.
add_library(norvex_math_cxx20_check OBJECT
  "${CMAKE_CURRENT_LIST_DIR}/cxx20/public_headers_cxx20.cpp")
target_link_libraries(norvex_math_cxx20_check PRIVATE Norvex_Math::Norvex_Math)
set_target_properties(norvex_math_cxx20_check PROPERTIES
  CXX_STANDARD 20
  CXX_STANDARD_REQUIRED ON
  CXX_EXTENSIONS OFF)
norvex_math_private_flags(norvex_math_cxx20_check)

# --- the reference names no private member ----------------------------------------------
list(TRANSFORM NORVEX_MATH_HEADERS PREPEND "${PROJECT_SOURCE_DIR}/" OUTPUT_VARIABLE norvex_header_paths)
list(JOIN norvex_header_paths "|" norvex_header_paths)
add_test(NAME docs.public_names_only
  COMMAND "${CMAKE_COMMAND}" "-DHEADERS=${norvex_header_paths}"
          -P "${CMAKE_CURRENT_LIST_DIR}/docs_public_names.cmake")

# The checks below drive the compiler and read ELF files directly: GCC-style options, readelf.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  message(STATUS "Norvex_Math: compile-fail and fast-math checks need g++ or clang++; skipped")
  return()
endif()

# --- `point * scalar` must not compile ---------------------------------------------------
# Syntax-only compiles of one source, as a host would include the headers. Case 0 is the
# control: the same file with a valid operand must compile, so the failures cannot come from
# a wrong include path or flag. The message must say why, in the library's own words.
set(norvex_point_scaling_regex "a Point2D is not scaled by a number")
set(norvex_point_times_cases control double int float long_double)
foreach(standard IN ITEMS 17 20)
  set(std_flag "${CMAKE_CXX${standard}_STANDARD_COMPILE_OPTION}")
  foreach(case IN ITEMS 0 1 2 3 4)
    list(GET norvex_point_times_cases ${case} name)
    set(expect FAIL)
    if(case EQUAL 0)
      set(expect SUCCEED)
    endif()
    add_test(NAME compile_fail.point_times_${name}.cxx${standard}
      COMMAND "${CMAKE_COMMAND}"
              "-DCOMMAND=${CMAKE_CXX_COMPILER}|${std_flag}|-fsyntax-only|-DNORVEX_CASE=${case}|${CMAKE_CURRENT_LIST_DIR}/compile_fail/point_times_scalar.cpp"
              "-DINCLUDES=${norvex_host_includes}"
              "-DEXPECT=${expect}"
              "-DREGEX=${norvex_point_scaling_regex}"
              -P "${norvex_expect}")
    set_tests_properties(compile_fail.point_times_${name}.cxx${standard} PROPERTIES
      LABELS build_check)
  endforeach()
endforeach()

# --- below C++17, every public header says what it needs ---------------------------------
# C++14 is clang++-14's default, and neither the CMake target nor the .pc adds a -std option
# for a host compiled by hand. The C++17 compile of each header is the control.
set(norvex_public_header_names version.h)
foreach(header IN LISTS NORVEX_MATH_HEADERS)
  get_filename_component(name "${header}" NAME)
  list(APPEND norvex_public_header_names "${name}")
endforeach()
foreach(name IN LISTS norvex_public_header_names)
  foreach(standard IN ITEMS 14 17)
    set(expect FAIL)
    if(standard EQUAL 17)
      set(expect SUCCEED)
    endif()
    add_test(NAME compile_fail.below_cxx17.${name}.cxx${standard}
      COMMAND "${CMAKE_COMMAND}"
              "-DCOMMAND=${CMAKE_CXX_COMPILER}|${CMAKE_CXX${standard}_STANDARD_COMPILE_OPTION}|-fsyntax-only|-DNORVEX_HEADER=<Norvex_Math/${name}>|${CMAKE_CURRENT_LIST_DIR}/compile_fail/below_cxx17.cpp"
              "-DINCLUDES=${norvex_host_includes}"
              "-DEXPECT=${expect}"
              "-DREGEX=Norvex_Math needs C\\+\\+17 or later: compile with -std=c\\+\\+17"
              -P "${norvex_expect}")
    set_tests_properties(compile_fail.below_cxx17.${name}.cxx${standard} PROPERTIES
      LABELS build_check)
  endforeach()
endforeach()

# --- one number never converts to a Matrix3 unseen ----------------------------------------
# The same scheme: case 0 writes out the forms that keep their meaning and must compile; the
# others pass or assign a lone number where a Matrix3 is expected. The message must name the
# refused conversion (g++ and clang++ word it differently).
set(norvex_matrix_conversion_regex
  "Matrix3.*(bind|explicit)|(convert|conversion|initialization).*Matrix3|explicit.*copy-initialization")
set(norvex_matrix_cases control transform_double assign_int argument_float assign_braced
  transform_braced)
foreach(standard IN ITEMS 17 20)
  set(std_flag "${CMAKE_CXX${standard}_STANDARD_COMPILE_OPTION}")
  foreach(case IN ITEMS 0 1 2 3 4 5)
    list(GET norvex_matrix_cases ${case} name)
    set(expect FAIL)
    if(case EQUAL 0)
      set(expect SUCCEED)
    endif()
    add_test(NAME compile_fail.matrix3_from_number.${name}.cxx${standard}
      COMMAND "${CMAKE_COMMAND}"
              "-DCOMMAND=${CMAKE_CXX_COMPILER}|${std_flag}|-fsyntax-only|-DNORVEX_CASE=${case}|${CMAKE_CURRENT_LIST_DIR}/compile_fail/matrix3_from_number.cpp"
              "-DINCLUDES=${norvex_host_includes}"
              "-DEXPECT=${expect}"
              "-DREGEX=${norvex_matrix_conversion_regex}"
              -P "${norvex_expect}")
    set_tests_properties(compile_fail.matrix3_from_number.${name}.cxx${standard} PROPERTIES
      LABELS build_check)
  endforeach()
endforeach()

# --- a host cannot reach a private header ------------------------------------------------
# With the include path a host gets from the build tree (the installed tree holds the public
# headers alone), every spelling of a private header must fail to be found.
set(norvex_private_cases control detail_under_library detail kernels_under_library kernels)
foreach(case IN ITEMS 0 1 2 3 4)
  list(GET norvex_private_cases ${case} name)
  set(expect FAIL)
  set(regex "No such file|file not found")
  if(case EQUAL 0)
    set(expect SUCCEED)
    set(regex "")
  endif()
  add_test(NAME private_header.${name}
    COMMAND "${CMAKE_COMMAND}"
            "-DCOMMAND=${CMAKE_CXX_COMPILER}|${CMAKE_CXX17_STANDARD_COMPILE_OPTION}|-fsyntax-only|-DNORVEX_CASE=${case}|${CMAKE_CURRENT_LIST_DIR}/compile_fail/private_header.cpp"
            "-DINCLUDES=${norvex_host_includes}"
            "-DEXPECT=${expect}"
            "-DREGEX=${regex}"
            -P "${norvex_expect}")
  set_tests_properties(private_header.${name} PROPERTIES LABELS build_check)
endforeach()

# --- the library refuses -ffast-math and -ffinite-math-only ------------------------------
# Every source of the library, compiled with its own include paths and -ffast-math, must stop
# at the #error of detail/floating_point_guard.h; one source is also tried with
# -ffinite-math-only and -Ofast, and compiled plainly as the control.
set(norvex_fast_math_regex
  "Norvex_Math must not be compiled with -ffast-math or -ffinite-math-only")
set(std_flag "${CMAKE_CXX17_STANDARD_COMPILE_OPTION}")
get_target_property(norvex_sources Norvex_Math SOURCES)
list(FILTER norvex_sources INCLUDE REGEX "\\.cpp$")
# The Windows entry point computes nothing and includes no header of the library's.
list(FILTER norvex_sources EXCLUDE REGEX "dllmain_windows\\.cpp$")
set(norvex_guard_cases "")
foreach(source IN LISTS norvex_sources)
  get_filename_component(stem "${source}" NAME_WE)
  list(APPEND norvex_guard_cases "${stem}|-ffast-math|${source}")
endforeach()
list(APPEND norvex_guard_cases
  "vector2d_finite_math_only|-ffinite-math-only|src/geometry/vector2d.cpp")
# emcc 3.1.6 itself refuses -Ofast (its option parser stops at it): nothing reaches the guard.
if(NOT EMSCRIPTEN)
  list(APPEND norvex_guard_cases "vector2d_ofast|-Ofast|src/geometry/vector2d.cpp")
endif()
foreach(guard_case IN LISTS norvex_guard_cases)
  string(REPLACE "|" ";" parts "${guard_case}")
  list(GET parts 0 stem)
  list(GET parts 1 flag)
  list(GET parts 2 source)
  add_test(NAME fast_math_guard.${stem}
    COMMAND "${CMAKE_COMMAND}"
            "-DCOMMAND=${CMAKE_CXX_COMPILER}|${std_flag}|-fsyntax-only|${flag}|${PROJECT_SOURCE_DIR}/${source}"
            "-DINCLUDES=${norvex_own_includes}"
            -DEXPECT=FAIL
            "-DREGEX=${norvex_fast_math_regex}"
            -P "${norvex_expect}")
  set_tests_properties(fast_math_guard.${stem} PROPERTIES LABELS build_check)
endforeach()
# The control compiles with the build's own flags, which a toolchain may need (i686: SSE2).
separate_arguments(norvex_build_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS}")
list(JOIN norvex_build_flags "|" norvex_build_flags)
if(norvex_build_flags)
  string(APPEND norvex_build_flags "|")
endif()
add_test(NAME fast_math_guard.control
  COMMAND "${CMAKE_COMMAND}"
          "-DCOMMAND=${CMAKE_CXX_COMPILER}|${std_flag}|${norvex_build_flags}-fsyntax-only|${PROJECT_SOURCE_DIR}/src/geometry/vector2d.cpp"
          "-DINCLUDES=${norvex_own_includes}"
          -DEXPECT=SUCCEED
          -P "${norvex_expect}")
set_tests_properties(fast_math_guard.control PROPERTIES LABELS build_check)

# --- the library refuses x87 arithmetic --------------------------------------------------
# A 32-bit x86 compile for the x87 unit must stop at the #error of
# detail/floating_point_guard.h; the same source for SSE2 arithmetic is the control. Needs
# Debian's g++-i686-linux-gnu, and a Linux build's export header (a Windows one declares
# dllexport, which the Linux compiler lacks).
find_program(NORVEX_MATH_I686_CXX i686-linux-gnu-g++)
if(NORVEX_MATH_I686_CXX AND NOT WIN32)
  foreach(fpmath IN ITEMS 387 sse)
    if(fpmath STREQUAL "387")
      set(expect FAIL)
    else()
      set(expect SUCCEED)
    endif()
    add_test(NAME x87_guard.${fpmath}
      COMMAND "${CMAKE_COMMAND}"
              "-DCOMMAND=${NORVEX_MATH_I686_CXX}|${std_flag}|-fsyntax-only|-msse2|-mfpmath=${fpmath}|${PROJECT_SOURCE_DIR}/src/geometry/vector2d.cpp"
              "-DINCLUDES=${norvex_own_includes}"
              -DEXPECT=${expect}
              "-DREGEX=Norvex_Math must not be compiled for x87 arithmetic"
              -P "${norvex_expect}")
    set_tests_properties(x87_guard.${fpmath} PROPERTIES LABELS build_check)
  endforeach()
else()
  message(STATUS "Norvex_Math: x87 check skipped: it needs a Linux target and i686-linux-gnu-g++ "
    "(Debian g++-i686-linux-gnu)")
endif()

# --- loading the library runs none of its code -------------------------------------------
# clang says so as it compiles: the library's own targets have -Wglobal-constructors and
# -Wexit-time-destructors (norvex_math_library_code_flags), errors in every preset, so CI's
# clang builds refuse a static object with a dynamic initialiser or a destructor in any of
# its sources. The control compiles such a source with the library's own options and must be
# refused for both reasons. g++ has no such warnings; a MinGW-w64 DLL is also read after
# linking, since its start-up code runs more than C++ initialisers (constructor attributes,
# the C runtime's tables, TLS callbacks).
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(norvex_library_options "$<JOIN:$<TARGET_PROPERTY:Norvex_Math,COMPILE_OPTIONS>,|>")
  add_test(NAME static_initialisers.clang_refuses_control
    COMMAND "${CMAKE_COMMAND}"
            "-DCOMMAND=${CMAKE_CXX_COMPILER}|${CMAKE_CXX17_STANDARD_COMPILE_OPTION}|-fsyntax-only|-Werror|${norvex_library_options}|${CMAKE_CURRENT_LIST_DIR}/static_init/with_initialiser.cpp"
            -DEXPECT=FAIL
            "-DREGEX=requires a global constructor.*requires an exit-time destructor"
            -P "${norvex_expect}")
  set_tests_properties(static_initialisers.clang_refuses_control PROPERTIES LABELS build_check)
endif()

if(NOT MINGW OR NOT CMAKE_OBJDUMP)
  return()
endif()
add_test(NAME no_static_initialisers
  COMMAND "${CMAKE_COMMAND}" -DFORMAT=PE "-DOBJDUMP=${CMAKE_OBJDUMP}"
          "-DLIBRARY=$<TARGET_FILE:Norvex_Math>"
          -P "${CMAKE_CURRENT_LIST_DIR}/check_no_static_initialisers.cmake")
set_tests_properties(no_static_initialisers PROPERTIES LABELS build_check)

# The control: a DLL with a static object and a destructor attribute, which the check must
# report by name, so that it cannot pass by reading nothing.
add_library(norvex_static_init_control SHARED
  "${CMAKE_CURRENT_LIST_DIR}/static_init/with_initialiser.cpp")
set_target_properties(norvex_static_init_control PROPERTIES CXX_EXTENSIONS OFF)
norvex_math_private_flags(norvex_static_init_control)
add_test(NAME no_static_initialisers.control
  COMMAND "${CMAKE_COMMAND}"
          "-DCOMMAND=${CMAKE_COMMAND}|-DFORMAT=PE|-DOBJDUMP=${CMAKE_OBJDUMP}|-DLIBRARY=$<TARGET_FILE:norvex_static_init_control>|-P|${CMAKE_CURRENT_LIST_DIR}/check_no_static_initialisers.cmake"
          -DEXPECT=FAIL
          "-DREGEX=ctors runs code of the library's own: .*_GLOBAL__sub_I_.*dtors runs code of the library's own: .*onUnload"
          -P "${norvex_expect}")
set_tests_properties(no_static_initialisers.control PROPERTIES LABELS build_check)
