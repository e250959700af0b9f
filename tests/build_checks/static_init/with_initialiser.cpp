// SPDX-License-Identifier: MIT
// The control of the static-initialiser checks: a shared library that does run code of its own
// when it is loaded and unloaded, which clang must refuse and the DLL reader must report.
namespace {

volatile int loads = 0;

struct OnLoad {
    OnLoad()
    {
        loads = loads + 1;
    }
};

// Constant-initialised, but destroyed at exit.
struct OnExit {
    OnExit() = default;
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;
    ~OnExit()
    {
        loads = loads + 2;
    }
};

const OnLoad onLoad;
const OnExit onExit;

} // namespace

__attribute__((destructor)) static void onUnload()
{
    loads = loads - 1;
}

int norvexControlLoads()
{
    return loads;
}
