#include "detail/correctly_rounded.h"
