// SPDX-License-Identifier: MIT
// The DLL's entry point on Windows. Loading the library runs none of its own code: DllMain
// only asks the loader to stop calling it for every thread the host starts or ends, which
// would otherwise page in and run this entry point on each thread for no work of the library's.

#include <windows.h>

// MinGW-w64's start-up code links static-TLS support (its tlssup object and a TLS directory)
// into every DLL through this one reference, whether the DLL has thread-local data or not,
// and the loader refuses DisableThreadLibraryCalls for a module with static TLS. The library
// has no thread-local data; defining the reference as null keeps that support out, and the
// start-up code checks for null before calling it.
#if defined(__MINGW32__)
extern "C" const PIMAGE_TLS_CALLBACK __dyn_tls_init_callback = nullptr;
#endif

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
