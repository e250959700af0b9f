# SPDX-License-Identifier: MIT
# Checks that loading and unloading a MinGW-w64 DLL runs no code of its own. (On Linux,
# clang's -Wglobal-constructors and -Wexit-time-destructors on the library's sources check
# this at compile time: see build_checks.cmake.)
# Usage: cmake -DFORMAT=PE -DOBJDUMP=<objdump> -DLIBRARY=<dll> -P check_no_static_initialisers.cmake

cmake_policy(VERSION 3.25)

if(NOT FORMAT STREQUAL "PE")
  message(FATAL_ERROR "check_no_static_initialisers.cmake reads PE files only (FORMAT=PE)")
endif()

# --- the DLL, read with OBJDUMP ----------------------------------------------------------
# The MinGW-w64 start-up code of a DLL runs, on process attach, the .CRT$XI* and .CRT$XC*
# pointer tables (C and MSVC-style C++ initialisers, bounded by __xi_a/__xi_z and
# __xc_a/__xc_z) and the constructor list __CTOR_LIST__ (-1, entries, 0) that g++ fills from
# .ctors; at detach, the __DTOR_LIST__ entries and the atexit list that initialisers fill.
# Each entry must be the toolchain's: pre_c_init (the C runtime's set-up) and
# register_frame_ctor (libgcc's unwind tables). The DLL must also have no TLS directory:
# TLS callbacks run on every thread, and static TLS makes DisableThreadLibraryCalls fail.
function(run_objdump out)
  execute_process(
    COMMAND "${OBJDUMP}" ${ARGN} "${LIBRARY}"
    OUTPUT_VARIABLE text
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} ${ARGN} failed on ${LIBRARY}:\n${errors}")
  endif()
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Section n (1-based in the symbol table) -> start address.
run_objdump(sections -h)
set(index 0)
foreach(line IN LISTS sections)
  if(line MATCHES "^ *[0-9]+ ([^ ]+) +([0-9a-f]+) +([0-9a-f]+) ")
    math(EXPR index "${index} + 1")
    math(EXPR section_start_${index} "0x${CMAKE_MATCH_3}")
  endif()
endforeach()

# "[  n](sec  s)(fl ..)(ty  t)(scl  c) (nx 0) 0x<value> name": value is section-relative.
run_objdump(symbols -t)
foreach(line IN LISTS symbols)
  if(line MATCHES "\\(sec +([0-9]+)\\).*\\(nx [0-9]+\\) 0x([0-9a-f]+) (.+)$")
    set(section "${CMAKE_MATCH_1}")
    set(value "${CMAKE_MATCH_2}")
    set(name "${CMAKE_MATCH_3}")
    if(DEFINED section_start_${section} AND NOT name MATCHES "^\\.")
      math(EXPR address "${section_start_${section}} + 0x${value}")
      list(APPEND names_at_${address} "${name}")
      set(address_of_${name} ${address})
    endif()
  endif()
endforeach()

# The 8-byte little-endian words from `first` up to `last` (exclusive).
function(words out first last)
  math(EXPR start "${first}" OUTPUT_FORMAT HEXADECIMAL)
  math(EXPR stop "${last}" OUTPUT_FORMAT HEXADECIMAL)
  math(EXPR length "${last} - (${first})")
  if(length LESS_EQUAL 0)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  run_objdump(dump -s "--start-address=${start}" "--stop-address=${stop}")
  set(bytes "")
  foreach(line IN LISTS dump)
    if(line MATCHES "^ [0-9a-f]+ (.*)$")
      string(SUBSTRING "${CMAKE_MATCH_1}" 0 35 groups)
      string(REGEX REPLACE "[^0-9a-f]" "" groups "${groups}")
      string(APPEND bytes "${groups}")
    endif()
  endforeach()
  string(LENGTH "${bytes}" length)
  set(result "")
  set(at 0)
  while(at LESS length)
    set(word "")
    foreach(i RANGE 7 0 -1)
      math(EXPR pos "${at} + ${i} * 2")
      string(SUBSTRING "${bytes}" ${pos} 2 byte)
      string(APPEND word "${byte}")
    endforeach()
    list(APPEND result "${word}")
    math(EXPR at "${at} + 16")
  endwhile()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

set(problems "")
# Checks the pointers of one table; zero and all-ones words are its markers and padding.
function(check_table table first last)
  words(entries ${first} ${last})
  set(found "")
  set(bad "")
  foreach(word IN LISTS entries)
    if(word STREQUAL "0000000000000000" OR word STREQUAL "ffffffffffffffff")
      continue()
    endif()
    math(EXPR target "0x${word}")
    if(DEFINED names_at_${target})
      list(JOIN names_at_${target} "/" name)
    else()
      set(name "<address 0x${word}>")
    endif()
    list(APPEND found "${name}")
    if(NOT name MATCHES "^(pre_c_init|register_frame_ctor)(/|$)")
      list(APPEND bad "${name}")
    endif()
  endforeach()
  list(JOIN found ", " found_text)
  message(STATUS "${table}: ${found_text}")
  if(bad)
    list(JOIN bad ", " bad_text)
    set(problems ${problems} "${table} runs code of the library's own: ${bad_text}" PARENT_SCOPE)
  endif()
endfunction()

foreach(bound IN ITEMS __xi_a __xi_z __xc_a __xc_z __CTOR_LIST__ __DTOR_LIST__)
  if(NOT DEFINED address_of_${bound})
    message(FATAL_ERROR "${LIBRARY} has no symbol ${bound} (stripped?): its start-up "
      "tables cannot be read")
  endif()
endforeach()
check_table(".CRT$XI (C initialisers)" ${address_of___xi_a} ${address_of___xi_z})
check_table(".CRT$XC (C++ initialisers)" ${address_of___xc_a} ${address_of___xc_z})
# The constructor list ends at its 0 word, where the destructor list starts with -1.
math(EXPR ctor_end "${address_of___DTOR_LIST__}")
check_table(".ctors" ${address_of___CTOR_LIST__} ${ctor_end})
# The destructor list: -1, entries, 0.
words(dtor_words ${address_of___DTOR_LIST__} "${address_of___DTOR_LIST__} + 4096")
set(dtor_count 0)
foreach(word IN LISTS dtor_words)
  math(EXPR dtor_count "${dtor_count} + 1")
  if(word STREQUAL "0000000000000000")
    break()
  endif()
endforeach()
math(EXPR dtor_end "${address_of___DTOR_LIST__} + ${dtor_count} * 8")
check_table(".dtors" ${address_of___DTOR_LIST__} ${dtor_end})

run_objdump(headers -p)
foreach(line IN LISTS headers)
  if(line MATCHES "^Entry 9 ([0-9a-f]+) ([0-9a-f]+) ")
    set(tls_size "${CMAKE_MATCH_2}")
    if(NOT tls_size MATCHES "^0+$")
      list(APPEND problems "a TLS directory (0x${tls_size} bytes): TLS callbacks run "
        "on every thread, and DisableThreadLibraryCalls fails for static TLS")
    else()
      message(STATUS "TLS directory: none")
    endif()
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " problems_text)
  message(FATAL_ERROR "${LIBRARY} runs code of its own when loaded or unloaded:\n"
    "  ${problems_text}")
endif()
message(STATUS "${LIBRARY}: no initialisers or finalisers of its own")

