#include "detail/correctly_rounded.h"

#include <cmath>

// Placeholder until the library's own implementation lands.
namespace norvex_detail {
double sin(double x) { return std::sin(x); }
double cos(double x) { return std::cos(x); }
void sinCos(double x, double& s, double& c) { s = std::sin(x); c = std::cos(x); }
}
