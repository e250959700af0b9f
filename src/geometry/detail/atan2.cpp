#include "detail/correctly_rounded.h"

#include <cmath>

// Placeholder until the library's own implementation lands.
namespace norvex_detail {
double atan2(double y, double x) { return std::atan2(y, x); }
}
