#pragma once

// The figures the benchmarks print of their timed runs.

#include <algorithm>
#include <string>
#include <vector>

// The middle value of the runs (the upper of the two middle ones for an even count).
inline double benchMedian(std::vector<double> runs)
{
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

// A fixture's numbered text ("g" and 12 give "g12"). Built by appending: GCC 12's optimiser
// misreads `"g" + std::to_string(n)` and warns of overlapping copies (-Wrestrict).
inline std::string benchNumbered(const char* prefix, long long n)
{
    std::string text(prefix);
    text += std::to_string(n);
    return text;
}
