// SPDX-License-Identifier: MIT
// The hardest inputs known for each of the library's own sin, cos, atan2 and hypot, read from
// one data file per function (tests/elementary/hard_cases/<function>.txt): the file's result
// is MPFR's, the function gives it, and where the function has two phases the fast phase
// leaves the case to the slow phase, which gives it as well. Not shortened under the
// sanitizers: these are the inputs that reach the slow phases.
#include "elementary/correctly_rounded.h"
#include "elementary/phases.h"
#include "sweep_support.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using sweep::bitsOf;
using sweep::hex;
namespace phases = norvex_elementary::phases;

// One line of a data file: the inputs, then the correctly rounded result.
struct HardCase {
    std::vector<double> inputs;
    double expected;
    std::string line;
};

// Every case of <function>.txt, each line `arity` inputs and a result, hex floats; blank
// lines and what follows '#' are left out.
std::vector<HardCase> readHardCases(const std::string& function, std::size_t arity)
{
    const std::string path = std::string(NORVEX_MATH_HARD_CASES_DIR) + "/" + function + ".txt";
    std::ifstream file(path);
    EXPECT_TRUE(file.good()) << "cannot read " << path;
    std::vector<HardCase> cases;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        std::istringstream fields(line.substr(0, line.find('#')));
        std::vector<double> values;
        for (std::string field; fields >> field;) {
            char* end = nullptr;
            values.push_back(std::strtod(field.c_str(), &end));
            EXPECT_EQ(*end, '\0') << path << ":" << number << ": not a number: " << field;
        }
        if (values.empty()) {
            continue;
        }
        EXPECT_EQ(values.size(), arity + 1) << path << ":" << number;
        if (values.size() == arity + 1) {
            const double expected = values.back();
            values.pop_back();
            cases.push_back({values, expected, path + ":" + std::to_string(number)});
        }
    }
    EXPECT_FALSE(cases.empty()) << path;
    return cases;
}

// sin or cos of each case and of its negation (sin is odd, cos even) through every entry
// point: the function, sinCos, the slow phase alone; the fast phase must not decide it.
void expectSinOrCos(const char* file, bool cosine)
{
    sweep::Reference reference;
    for (const HardCase& c : readHardCases(file, 1)) {
        SCOPED_TRACE(c.line);
        const double x = c.inputs[0];
        ASSERT_EQ(bitsOf(reference(cosine ? mpfr_cos : mpfr_sin, x)), bitsOf(c.expected));
        for (const double sign : {1.0, -1.0}) {
            const double expected = cosine ? c.expected : sign * c.expected;
            double s;
            double co;
            norvex_elementary::sinCos(sign * x, s, co);
            const double f =
                cosine ? norvex_elementary::cos(sign * x) : norvex_elementary::sin(sign * x);
            const double slow = cosine ? phases::cosSlow(sign * x) : phases::sinSlow(sign * x);
            EXPECT_EQ(bitsOf(f), bitsOf(expected)) << hex(f);
            EXPECT_EQ(bitsOf(cosine ? co : s), bitsOf(expected)) << "sinCos";
            EXPECT_EQ(bitsOf(slow), bitsOf(expected)) << "slow phase " << hex(slow);
            double fast = 0;
            EXPECT_FALSE(cosine ? phases::cosFast(sign * x, fast) : phases::sinFast(sign * x, fast))
                << "the fast phase decided " << hex(fast);
        }
    }
}

TEST(HardCases, Sin)
{
    expectSinOrCos("sin", false);
}

TEST(HardCases, Cos)
{
    expectSinOrCos("cos", true);
}

TEST(HardCases, Atan2)
{
    sweep::Reference reference;
    for (const HardCase& c : readHardCases("atan2", 2)) {
        SCOPED_TRACE(c.line);
        const double y = c.inputs[0];
        const double x = c.inputs[1];
        ASSERT_EQ(bitsOf(reference(mpfr_atan2, y, x)), bitsOf(c.expected));
        EXPECT_EQ(bitsOf(norvex_elementary::atan2(y, x)), bitsOf(c.expected));
        EXPECT_EQ(bitsOf(phases::atan2Slow(y, x)), bitsOf(c.expected)) << "slow phase";
        double fast = 0;
        EXPECT_FALSE(phases::atan2Quick(y, x, fast)) << "the quick phase decided " << hex(fast);
        EXPECT_FALSE(phases::atan2Fast(y, x, fast)) << "the fast phase decided " << hex(fast);
    }
}

// Every order and sign of the two arguments gives the file's result.
TEST(HardCases, Hypot)
{
    sweep::Reference reference;
    for (const HardCase& c : readHardCases("hypot", 2)) {
        SCOPED_TRACE(c.line);
        const double x = c.inputs[0];
        const double y = c.inputs[1];
        EXPECT_EQ(bitsOf(reference(mpfr_hypot, x, y)), bitsOf(c.expected)) << "the file's result";
        const double variants[][2] = {{x, y}, {-x, y}, {x, -y}, {-x, -y},
                                      {y, x}, {-y, x}, {y, -x}, {-y, -x}};
        for (const auto& v : variants) {
            const double got = norvex_elementary::hypot(v[0], v[1]);
            EXPECT_EQ(bitsOf(got), bitsOf(c.expected))
                << "hypot(" << hex(v[0]) << ", " << hex(v[1]) << ") = " << hex(got);
        }
    }
}

} // namespace
