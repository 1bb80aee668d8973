#pragma once

// The figures the benchmarks print of their timed runs.

#include <algorithm>
#include <vector>

// The middle value of the runs (the upper of the two middle ones for an even count).
inline double benchMedian(std::vector<double> runs)
{
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}
