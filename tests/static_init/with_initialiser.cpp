// The control of the static-initialiser check: a shared library that does run code of its own
// when it is loaded and unloaded, which the check must report.
namespace {

volatile int loads = 0;

struct OnLoad {
    OnLoad()
    {
        loads = loads + 1;
    }
};

const OnLoad onLoad;

} // namespace

__attribute__((destructor)) static void onUnload()
{
    loads = loads - 1;
}

int norvexControlLoads()
{
    return loads;
}
