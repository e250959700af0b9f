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

cmake_policy(VERSION 3.25)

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
  if(line MATCHES "^ *[0-9]+: ([0-9a-f]+) +[0-9]+ (FUNC|NOTYPE|IFUNC) +[A-Z]+ +[A-Z]+ +[0-9A-Z]+ (.+)$")
    hex_to_dec(addr "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "@.*$" "" name "${CMAKE_MATCH_3}")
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
        if(alternative STREQUAL allowed)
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

check_entries(.init_array frame_dummy)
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
