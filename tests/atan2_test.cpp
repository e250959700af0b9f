/*
 * Checks only that both headers compile together; its test asserts nothing.
 */
#include "detail/correctly_rounded.h"
#include "sweep_support.h"

#include <gtest/gtest.h>

TEST(Placeholder, Builds) {}
