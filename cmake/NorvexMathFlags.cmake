# Compile flags of the library's own. They are applied PRIVATE to each target that wants
# them, so a host that links the library never inherits them.

# Results must be the same bits on every compiler and at every optimisation level. GCC
# contracts a*b+c into a fused multiply-add by default whenever the target has one (and
# clang does so across statements with -ffp-contract=fast), which rounds once instead of
# twice; -ffp-contract=off keeps every product and sum rounded as written.
set(NORVEX_MATH_FP_FLAGS -ffp-contract=off)

set(NORVEX_MATH_WARNINGS
  -Wall -Wextra -Wpedantic
  -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast -Wcast-qual
  -Wnon-virtual-dtor -Woverloaded-virtual -Wdouble-promotion -Wundef)

option(NORVEX_MATH_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

function(norvex_math_private_flags target)
  target_compile_options(${target} PRIVATE ${NORVEX_MATH_FP_FLAGS} ${NORVEX_MATH_WARNINGS})
  if(NORVEX_MATH_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
