// SPDX-License-Identifier: MIT
// A host sees the public headers only, under <Norvex_Math/...>: the library's private headers
// are not in its include path, whichever way it spells them. Case 0 is the control.
#if NORVEX_CASE == 0
#include <Norvex_Math/point2d.h>
#elif NORVEX_CASE == 1
#include <Norvex_Math/detail/midpoint.h>
#elif NORVEX_CASE == 2
#include <detail/midpoint.h>
#elif NORVEX_CASE == 3
#include <Norvex_Math/kernels/bulk_kernels.h>
#elif NORVEX_CASE == 4
#include <kernels/bulk_kernels.h>
#endif

int main()
{
    return 0;
}
