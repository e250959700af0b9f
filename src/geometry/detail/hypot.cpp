#include "detail/correctly_rounded.h"

#include <cmath>

// Placeholder until the library's own implementation lands.
namespace norvex_detail {
double hypot(double x, double y) { return std::hypot(x, y); }
}
