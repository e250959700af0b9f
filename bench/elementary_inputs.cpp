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

    double next(int low, int high)
    {
        std::uniform_int_distribution<int> exponent(low, high);
        const std::uint64_t bits = generator_();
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
    std::uniform_real_distribution<double> value(lo, hi);
    std::vector<double> result(kElementaryArguments);
    for (double& v : result) {
        v = value(generator);
    }
    return result;
}

std::vector<double> scaled(std::uint64_t seed, int low, int high)
{
    ScaledValues values(seed);
    std::vector<double> result(kElementaryArguments);
    for (double& v : result) {
        v = values.next(low, high);
    }
    return result;
}

// ---- the tests' tables ---------------------------------------------------------------------

// One entry of a table: its hexadecimal floating-point literals in order, and whether the
// word `true` is among its tokens.
struct Entry {
    std::vector<double> numbers;
    bool flag = false;
};

std::string contentsOf(const std::string& fileName, std::string& problem)
{
    const std::filesystem::path root = NORVEX_BENCH_TESTS_DIR;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename() == fileName) {
            std::ifstream file(it->path());
            std::stringstream text;
            text << file.rdbuf();
            return text.str();
        }
    }
    problem += fileName + " not found below " + root.string() + "; ";
    return {};
}

// The entries of the brace-enclosed table that begins after `opening` (e.g. "kHardCases[] = {"),
// itself after `after` when that is not empty. Comments and string literals are skipped.
std::vector<Entry> tableEntries(const std::string& text, const std::string& after,
                                const std::string& opening, std::string& problem)
{
    std::size_t at = after.empty() ? 0 : text.find(after);
    at = at == std::string::npos ? at : text.find(opening, at);
    if (at == std::string::npos) {
        problem += "table \"" + opening + "\" not found; ";
        return {};
    }
    std::vector<Entry> entries;
    int depth = 1;
    for (std::size_t i = at + opening.size(); i < text.size() && depth > 0; ++i) {
        const char c = text[i];
        if (text.compare(i, 2, "//") == 0) {
            i = text.find('\n', i);
        } else if (c == '"') {
            i = text.find('"', i + 1);
        } else if (c == '{') {
            if (++depth == 2) {
                entries.emplace_back();
            }
        } else if (c == '}') {
            --depth;
        } else if (depth == 2 && text.compare(i, 4, "true") == 0) {
            entries.back().flag = true;
        } else if (depth == 2 && text.compare(i, 2, "0x") == 0) {
            const bool negative = i > 0 && text[i - 1] == '-';
            char* stop = nullptr;
            const double value = std::strtod(text.c_str() + i, &stop);
            entries.back().numbers.push_back(negative ? -value : value);
            i = static_cast<std::size_t>(stop - text.c_str()) - 1;
        }
        if (i == std::string::npos) {
            break;
        }
    }
    return entries;
}

HardCases readHardCases()
{
    HardCases cases;
    std::string& problem = cases.problem;
    for (const Entry& e : tableEntries(contentsOf("sin_cos_test.cpp", problem),
                                       "TEST(SinCos, HardCases)", "cases[] = {", problem)) {
        if (!e.numbers.empty()) {
            cases.sinCos.push_back({e.flag, e.numbers[0]});
        }
    }
    // Rows of y, x and the expected result.
    for (const Entry& e :
         tableEntries(contentsOf("atan2_test.cpp", problem), "", "kHardCases[] = {", problem)) {
        if (e.numbers.size() >= 2) {
            cases.atan2.push_back({e.numbers[1], e.numbers[0]});
        }
    }
    // Rows of a name, x, y and the expected result.
    for (const Entry& e :
         tableEntries(contentsOf("hypot_test.cpp", problem), "", "kHardCases[] = {", problem)) {
        if (e.numbers.size() >= 2) {
            cases.hypot.push_back({e.numbers[0], e.numbers[1]});
        }
    }
    return cases;
}

} // namespace

const std::vector<double>& anglesWithinPi()
{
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
            const int f = std::max(-1074, std::min(1023, e + offset(generator)));
            p.x = x.next(e, e);
            p.y = y.next(f, f);
        }
        return pairs;
    }();
    return values;
}

const HardCases& hardCases()
{
    static const HardCases cases = readHardCases();
    return cases;
}

} // namespace bench
