# Checks that loading and unloading a shared library runs no code of its own. The dynamic
# loader calls DT_INIT, then every entry of .init_array (and .fini_array, then DT_FINI, at
# unload); each of these must resolve to a function of the toolchain's start-up files:
#   DT_INIT -> _init, DT_FINI -> _fini (crti), .init_array -> frame_dummy,
#   .fini_array -> __do_global_dtors_aux (crtbeginS, the same for g++ and clang++).
# A C++ dynamic initialiser (a _GLOBAL__sub_I_<file> function from g++ or clang++, named
# _GLOBAL__sub_I_65535_0_<file> after link-time optimisation), a constructor or destructor
# attribute, or a static object whose destructor is registered from its initialiser all add
# an entry of their own; .ctors, .dtors and .preinit_array must hold no entries at all.
# In a sanitizer build (SANITIZED=ON) the instrumentation's module constructors and
# destructors are allowed as well: they are the sanitizer runtime's, not the library's.
# The entries are resolved through the static symbol table, so the library must not be
# stripped (the build tree's never is).
# Usage: cmake -DREADELF=<readelf> -DLIBRARY=<path> [-DSANITIZED=ON]
#              -P check_no_static_initialisers.cmake
#        cmake -DFORMAT=PE -DOBJDUMP=<objdump> -DLIBRARY=<dll> -P check_no_static_initialisers.cmake

cmake_policy(VERSION 3.25)

# --- Windows DLL (FORMAT=PE, read with OBJDUMP) --------------------------------------------
# The MinGW-w64 start-up code of a DLL runs, on process attach, the .CRT$XI* and .CRT$XC*
# pointer tables (C and MSVC-style C++ initialisers, bounded by __xi_a/__xi_z and
# __xc_a/__xc_z) and the constructor list __CTOR_LIST__ (-1, entries, 0) that g++ fills from
# .ctors; at detach, the __DTOR_LIST__ entries and the atexit list that initialisers fill.
# Each entry must be the toolchain's: pre_c_init (the C runtime's set-up) and
# register_frame_ctor (libgcc's unwind tables). The DLL must also have no TLS directory:
# TLS callbacks run on every thread, and static TLS makes DisableThreadLibraryCalls fail.
if(FORMAT STREQUAL "PE")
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
  return()
endif()

function(run_readelf out)
  execute_process(
    COMMAND "${READELF}" ${ARGN} "${LIBRARY}"
    OUTPUT_VARIABLE text
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${READELF} ${ARGN} failed on ${LIBRARY}:\n${errors}")
  endif()
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(hex_to_dec out hex)
  string(REGEX REPLACE "^0x" "" hex "${hex}")
  math(EXPR value "0x${hex}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# --- header: pointer size and byte order ---------------------------------------------------
run_readelf(header -h)
set(little_endian TRUE)
set(pointer_size 8)
foreach(line IN LISTS header)
  if(line MATCHES "Data:.*big endian")
    set(little_endian FALSE)
  elseif(line MATCHES "Class:.*ELF32")
    set(pointer_size 4)
  endif()
endforeach()

# --- sections ------------------------------------------------------------------------------
run_readelf(sections -S -W)
set(section_names "")
foreach(line IN LISTS sections)
  if(line MATCHES "^ *\\[ *[0-9]+\\] ([^ ]+) +([A-Z_0-9]+) +([0-9a-f]+) ([0-9a-f]+) ([0-9a-f]+) ([0-9a-f]+)")
    set(name "${CMAKE_MATCH_1}")
    list(APPEND section_names "${name}")
    hex_to_dec(addr_${name} "${CMAKE_MATCH_3}")
    hex_to_dec(size_${name} "${CMAKE_MATCH_5}")
  endif()
endforeach()
if(NOT section_names)
  message(FATAL_ERROR "no section headers read from ${LIBRARY}")
endif()
if(NOT ".symtab" IN_LIST section_names)
  message(FATAL_ERROR "${LIBRARY} has no symbol table (stripped?): its start-up entries "
    "cannot be told apart from the toolchain's")
endif()

set(problems "")

foreach(forbidden IN ITEMS .preinit_array .ctors .dtors)
  if(forbidden IN_LIST section_names)
    # Old toolchains bracket .ctors and .dtors with -1 and 0; anything beyond is an entry.
    math(EXPR markers "2 * ${pointer_size}")
    if((forbidden STREQUAL ".preinit_array" AND size_${forbidden} GREATER 0)
       OR size_${forbidden} GREATER markers)
      list(APPEND problems "${forbidden} holds ${size_${forbidden}} bytes of entries")
    endif()
  endif()
endforeach()

# --- symbols: address -> names -------------------------------------------------------------
run_readelf(symbols -s -W)
foreach(line IN LISTS symbols)
  # ppc64's ELFv2 adds "[<localentry>: 8]" after the visibility.
  if(line MATCHES "^ *[0-9]+: ([0-9a-f]+) +[0-9]+ (FUNC|NOTYPE|IFUNC) +[A-Z]+ +[A-Z]+ +(\\[[^]]*\\] +)?[0-9A-Z]+ (.+)$")
    hex_to_dec(addr "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "@.*$" "" name "${CMAKE_MATCH_4}")
    if(addr GREATER 0 AND NOT name STREQUAL "")
      list(APPEND names_at_${addr} "${name}")
    endif()
  endif()
endforeach()

# --- relocations: where the loader gets each pointer of .init_array and .fini_array --------
# ld.bfd also writes the value into the section; lld may leave zeros there and rely on the
# relocation, so the relocation wins where there is one.
run_readelf(relocations -r -W)
foreach(line IN LISTS relocations)
  if(line MATCHES "^([0-9a-f]+) +[0-9a-f]+ +R_[A-Z0-9_]*RELATIVE +([0-9a-f]+) *$")
    hex_to_dec(offset "${CMAKE_MATCH_1}")
    hex_to_dec(target_${offset} "${CMAKE_MATCH_2}")
  elseif(line MATCHES "^([0-9a-f]+) +[0-9a-f]+ +R_[A-Z0-9_]+ +([0-9a-f]+) +([^ ]+) \\+ ([0-9a-f]+) *$")
    hex_to_dec(offset "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "@.*$" "" symbol_${offset} "${CMAKE_MATCH_3}")
  endif()
endforeach()

function(section_words out section)
  run_readelf(dump -x ${section})
  set(bytes "")
  foreach(line IN LISTS dump)
    if(line MATCHES "^ +0x[0-9a-f]+ (.*)$")
      string(SUBSTRING "${CMAKE_MATCH_1}" 0 35 words)
      string(REGEX MATCHALL "[0-9a-f]+" chunks "${words}")
      foreach(chunk IN LISTS chunks)
        string(APPEND bytes "${chunk}")
      endforeach()
    endif()
  endforeach()
  set(${out} "${bytes}" PARENT_SCOPE)
endfunction()

# Resolves entry `index` of `section` to a symbol name, or to "<address 0x...>".
function(entry_name out section index)
  math(EXPR offset "${addr_${section}} + ${index} * ${pointer_size}")
  if(DEFINED symbol_${offset})
    set(${out} "${symbol_${offset}}" PARENT_SCOPE)
    return()
  endif()
  if(DEFINED target_${offset})
    set(target "${target_${offset}}")
  else()
    section_words(bytes ${section})
    math(EXPR start "${index} * ${pointer_size} * 2")
    math(EXPR digits "${pointer_size} * 2")
    string(SUBSTRING "${bytes}" ${start} ${digits} raw)
    if(little_endian)
      set(hex "")
      math(EXPR last "${pointer_size} - 1")
      foreach(i RANGE ${last} 0 -1)
        math(EXPR pos "${i} * 2")
        string(SUBSTRING "${raw}" ${pos} 2 byte)
        string(APPEND hex "${byte}")
      endforeach()
    else()
      set(hex "${raw}")
    endif()
    hex_to_dec(target "${hex}")
  endif()
  if(DEFINED names_at_${target})
    list(JOIN names_at_${target} "/" names)
    set(${out} "${names}" PARENT_SCOPE)
  else()
    math(EXPR shown "${target}" OUTPUT_FORMAT HEXADECIMAL)
    set(${out} "<address ${shown}>" PARENT_SCOPE)
  endif()
endfunction()

# Instrumentation that a sanitizer build adds to every object: clang's asan.module_ctor and
# module_dtor, g++'s _sub_I_00099_1 and _sub_D_00099_0 (priority 99; a file's own
# initialisers stay apart in the default-priority _GLOBAL__sub_I_<file>).
set(sanitizer_regex
  "^(asan|hwasan|msan|tsan|ubsan|sancov)\\.module_(ctor|dtor)|^(_GLOBAL_)?_sub_[ID]_00099_[0-9]+")

function(check_entries section allowed)
  if(NOT section IN_LIST section_names)
    return()
  endif()
  math(EXPR count "${size_${section}} / ${pointer_size}")
  set(found "")
  set(bad "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(index RANGE 0 ${last})
      entry_name(name ${section} ${index})
      list(APPEND found "${name}")
      set(ok FALSE)
      string(REPLACE "/" ";" alternatives "${name}")
      foreach(alternative IN LISTS alternatives)
        if(alternative IN_LIST allowed)
          set(ok TRUE)
        elseif(SANITIZED AND alternative MATCHES "${sanitizer_regex}")
          set(ok TRUE)
        endif()
      endforeach()
      if(NOT ok)
        list(APPEND bad "${name}")
      endif()
    endforeach()
  endif()
  list(JOIN found ", " found_text)
  message(STATUS "${section}: ${count} entries: ${found_text}")
  if(bad)
    list(JOIN bad ", " bad_text)
    set(problems ${problems} "${section} runs code of the library's own: ${bad_text}" PARENT_SCOPE)
  endif()
endfunction()

# init_have_lse_atomics is libgcc's on aarch64: it reads the CPU's features once, for the
# out-of-line atomics of the shared curve's owner count.
check_entries(.init_array "frame_dummy;init_have_lse_atomics")
check_entries(.fini_array __do_global_dtors_aux)

# --- DT_INIT and DT_FINI -------------------------------------------------------------------
run_readelf(dynamic -d -W)
foreach(line IN LISTS dynamic)
  if(line MATCHES "\\((INIT|FINI)\\) +0x([0-9a-f]+)")
    set(tag "${CMAKE_MATCH_1}")
    hex_to_dec(addr "${CMAKE_MATCH_2}")
    string(TOLOWER "_${tag}" expected)
    set(names "${names_at_${addr}}")
    message(STATUS "DT_${tag}: ${names}")
    if(NOT expected IN_LIST names)
      list(APPEND problems "DT_${tag} is not the toolchain's ${expected}: ${names}")
    endif()
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " problems_text)
  message(FATAL_ERROR "${LIBRARY} runs code of its own when loaded or unloaded:\n"
    "  ${problems_text}")
endif()
message(STATUS "${LIBRARY}: no initialisers or finalisers of its own")
