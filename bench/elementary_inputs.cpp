// SPDX-License-Identifier: MIT
#include "elementary_inputs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace bench {
namespace {

// m 2^e, m uniform in [1, 2) from 52 random bits, e uniform in [low, high], either sign.
class ScaledValues {
public:
    explicit ScaledValues(std::uint64_t seed) : generator_(seed) {}

    // Each call draws from the generator for the mantissa and sign first, then for the exponent;
    // swapping the draws would change every set built from a given seed.
    double next(int low, int high)
    {
        std::uniform_int_distribution<int> exponent(low, high);
        const std::uint64_t bits = generator_();
        // The shift leaves 52 bits, so m is exact and at most 2 - 2^-52. Bits with only the top
        // one set give 2^51 * 2^-52 = 0.5, hence m = 1.5. The lowest bit, which the shift drops,
        // is free to choose the sign.
        const double m = 1 + static_cast<double>(bits >> 12) * 0x1p-52;
        const double value = std::ldexp(m, exponent(generator_));
        return (bits & 1) != 0 ? -value : value;
    }

private:
    std::mt19937_64 generator_;
};

std::vector<double> uniform(std::uint64_t seed, double lo, double hi)
{
    std::mt19937_64 generator(seed);
    // The engine's sequence is fixed by the C++ standard but the distribution's algorithm is not,
    // so the same seed can give other values under another standard library.
    std::uniform_real_distribution<double> value(lo, hi);
    std::vector<double> result(kElementaryArguments);
    for (double& v : result) {
        v = value(generator);
    }
    return result;
}

std::vector<double> scaled(std::uint64_t seed, int low, int high)
{
    // One source serves the whole set; building it inside the loop would repeat the first value.
    ScaledValues values(seed);
    std::vector<double> result(kElementaryArguments);
    for (double& v : result) {
        v = values.next(low, high);
    }
    return result;
}

// ---- the tests' hard cases -----------------------------------------------------------------

// The numbers of each case of tests/elementary/hard_cases/<function>.txt (one case a line,
// hex floats, '#' starting a comment): the inputs, then the correctly rounded result.
std::vector<std::vector<double>> hardCaseLines(const std::string& function, std::string& problem)
{
    const std::filesystem::path path = std::filesystem::path(NORVEX_BENCH_TESTS_DIR) /
                                       "elementary" / "hard_cases" / (function + ".txt");
    std::ifstream file(path);
    if (!file) {
        // Appending lets several missing files be reported together, while the cases of the files
        // that do open are still loaded.
        problem += path.string() + " not found; ";
        return {};
    }
    std::vector<std::vector<double>> cases;
    std::string line;
    while (std::getline(file, line)) {
        // Without a '#', find gives npos and substr keeps the whole line. A pure comment line
        // becomes empty, yields no numbers and is dropped below.
        std::istringstream fields(line.substr(0, line.find('#')));
        std::vector<double> numbers;
        for (std::string field; fields >> field;) {
            // strtod reads hex floats, such as 0x1.8p+1 for 3, which stream extraction into a
            // double does not handle reliably.
            numbers.push_back(std::strtod(field.c_str(), nullptr));
        }
        // Callers index c[0] and, for pairs, c[1] without checking, so shorter lines must not get
        // through.
        if (numbers.size() >= 2) {
            cases.push_back(numbers);
        }
    }
    return cases;
}

HardCases readHardCases()
{
    HardCases cases;
    std::string& problem = cases.problem;
    for (const bool cosine : {false, true}) {
        for (const std::vector<double>& c : hardCaseLines(cosine ? "cos" : "sin", problem)) {
            cases.sinCos.push_back({cosine, c[0]});
        }
    }
    // Lines of y, x and the expected result.
    for (const std::vector<double>& c : hardCaseLines("atan2", problem)) {
        // Swapped into x, y order: a line starting 1 2 is stored as x = 2, y = 1.
        cases.atan2.push_back({c[1], c[0]});
    }
    // Lines of x, y and the expected result.
    for (const std::vector<double>& c : hardCaseLines("hypot", problem)) {
        cases.hypot.push_back({c[0], c[1]});
    }
    return cases;
}

} // namespace

const std::vector<double>& anglesWithinPi()
{
    // Built on the first call and kept until exit, so registered benchmarks can hold a reference
    // to it.
    static const std::vector<double> values = uniform(101, -3.141592653589793, 3.141592653589793);
    return values;
}

const std::vector<double>& anglesWithinThousand()
{
    static const std::vector<double> values = uniform(102, -1e3, 1e3);
    return values;
}

const std::vector<double>& hugeAngles()
{
    static const std::vector<double> values = scaled(103, 27, 996);
    return values;
}

const std::vector<double>& smallAngles()
{
    static const std::vector<double> values = scaled(104, -30, -5);
    return values;
}

const std::vector<XY>& pairsWithinThousand()
{
    static const std::vector<XY> values = [] {
        // The two seeds must differ, or x would equal y in every pair.
        const std::vector<double> x = uniform(105, -1e3, 1e3);
        const std::vector<double> y = uniform(106, -1e3, 1e3);
        std::vector<XY> pairs(kElementaryArguments);
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            pairs[i] = {x[i], y[i]};
        }
        return pairs;
    }();
    return values;
}

const std::vector<XY>& pairsWithSpreadExponents()
{
    static const std::vector<XY> values = [] {
        ScaledValues x(107);
        ScaledValues y(108);
        std::mt19937_64 generator(109);
        std::uniform_int_distribution<int> exponent(-1000, 1000);
        std::uniform_int_distribution<int> offset(-30, 30);
        std::vector<XY> pairs(kElementaryArguments);
        for (XY& p : pairs) {
            const int e = exponent(generator);
            // With e = 1000 and an offset of 30 the sum is 1030, which ldexp would turn into
            // infinity; the cap at 1023 keeps y finite.
            const int f = std::max(-1074, std::min(1023, e + offset(generator)));
            // Equal bounds pin the exponent, leaving only mantissa and sign random.
            p.x = x.next(e, e);
            p.y = y.next(f, f);
        }
        return pairs;
    }();
    return values;
}

const HardCases& hardCases()
{
    // The files are read once, so a missing one stays reported in problem for the whole run.
    static const HardCases cases = readHardCases();
    return cases;
}

} // namespace bench
