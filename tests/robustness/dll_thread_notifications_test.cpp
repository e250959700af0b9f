// SPDX-License-Identifier: MIT
// Windows: a thread that the host starts after loading the library reaches no code of the
// library's. The library exports nothing to count with, so the host watches the loader: the
// loader calls a DLL's entry point for each thread through the entry-point field of that
// DLL's record in its module list, and the test puts a counting forwarder there for the
// length of one thread. A DLL whose thread notifications are off is skipped by the loader,
// so the forwarder sees no call. The control is a DLL with the same DllMain but MinGW-w64's
// static-TLS support linked in, for which the loader refuses DisableThreadLibraryCalls: the
// forwarder must see its thread's attach and detach, so the test cannot pass by watching
// the wrong place.
#include <Norvex_Math/geometry_functions.h>

#include <gtest/gtest.h>

#include <windows.h>
#include <winternl.h>

#include <atomic>
#include <cstring>

namespace {

using EntryPoint = BOOL(WINAPI*)(HINSTANCE, DWORD, LPVOID);

std::atomic<int> threadAttaches{0};
std::atomic<int> threadDetaches{0};
EntryPoint forwardedEntry = nullptr;

BOOL WINAPI countingEntry(HINSTANCE module, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_THREAD_ATTACH) {
        ++threadAttaches;
    } else if (reason == DLL_THREAD_DETACH) {
        ++threadDetaches;
    }
    return forwardedEntry(module, reason, reserved);
}

// The loader's record of a loaded module. winternl.h names only part of it: the field after
// DllBase, Reserved3[0], is the entry point the loader calls.
LDR_DATA_TABLE_ENTRY* loaderRecord(HMODULE module)
{
    PROCESS_BASIC_INFORMATION process{};
    if (NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &process,
                                  sizeof process, nullptr) != 0) {
        return nullptr;
    }
    PEB_LDR_DATA* loader = process.PebBaseAddress->Ldr;
    LIST_ENTRY* head = &loader->InMemoryOrderModuleList;
    for (LIST_ENTRY* link = head->Flink; link != head; link = link->Flink) {
        auto* record = CONTAINING_RECORD(link, LDR_DATA_TABLE_ENTRY, InMemoryOrderLinks);
        if (record->DllBase == module) {
            return record;
        }
    }
    return nullptr;
}

DWORD WINAPI doNothing(LPVOID /*parameter*/)
{
    return 0;
}

struct Notifications {
    int attaches;
    int detaches;
};

// Starts and joins one thread with a counting forwarder in the module's entry point.
Notifications notificationsOfOneThread(HMODULE module)
{
    LDR_DATA_TABLE_ENTRY* record = loaderRecord(module);
    if (record == nullptr || record->Reserved3[0] == nullptr) {
        ADD_FAILURE() << "no loader record with an entry point for the module";
        return {-1, -1};
    }
    void* original = record->Reserved3[0];
    std::memcpy(&forwardedEntry, &original, sizeof forwardedEntry);
    EntryPoint counting = countingEntry;
    void* replacement = nullptr;
    std::memcpy(&replacement, &counting, sizeof replacement);
    threadAttaches = 0;
    threadDetaches = 0;

    record->Reserved3[0] = replacement;
    HANDLE thread = CreateThread(nullptr, 0, doNothing, nullptr, 0, nullptr);
    EXPECT_NE(thread, nullptr);
    if (thread != nullptr) {
        // The detach notifications run on the ending thread, before its handle is signalled.
        EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
        CloseHandle(thread);
    }
    record->Reserved3[0] = original;
    return {threadAttaches.load(), threadDetaches.load()};
}

HMODULE moduleHolding(const void* address)
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCWSTR>(address), &module);
    return module;
}

} // namespace

TEST(DllThreadNotifications, ThreadStartedAfterLoadingReachesNoCodeOfTheLibrary)
{
    bool (*exported)(double, double, double) = doubleEQ;
    const void* address = nullptr;
    std::memcpy(&address, &exported, sizeof address);
    const HMODULE library = moduleHolding(address);
    ASSERT_NE(library, nullptr);
    ASSERT_NE(library, GetModuleHandleW(nullptr)) << "doubleEQ resolved inside the test program";

    const Notifications seen = notificationsOfOneThread(library);
    EXPECT_EQ(seen.attaches, 0);
    EXPECT_EQ(seen.detaches, 0);
}

TEST(DllThreadNotifications, ControlWithStaticTlsSupportIsStillNotified)
{
    const HMODULE control = LoadLibraryW(L"" NORVEX_CONTROL_DLL);
    ASSERT_NE(control, nullptr) << "LoadLibrary failed: " << GetLastError();

    const Notifications seen = notificationsOfOneThread(control);
    EXPECT_EQ(seen.attaches, 1);
    EXPECT_EQ(seen.detaches, 1);
    FreeLibrary(control);
}
