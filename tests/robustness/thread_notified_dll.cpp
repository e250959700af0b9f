// SPDX-License-Identifier: MIT
// The control of dll_thread_notifications_test: the library's DllMain without its definition
// of __dyn_tls_init_callback. MinGW-w64 then links its static-TLS support into the DLL, the
// loader refuses DisableThreadLibraryCalls, and every thread the host starts still calls this
// DLL's entry point.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
