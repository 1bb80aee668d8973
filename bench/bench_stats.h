#pragma once

// The figures the benchmarks print of their timed runs.

#include <algorithm>
#include <ctime>
#include <cstdlib>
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

// The calling thread's CPU time in milliseconds: printed beside the wall time, so a figure
// taken on a loaded machine shows how much of it was this thread's own work.
inline double benchThreadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The size a benchmark runs at: its first argument when that is a positive number, else the default.
inline int benchSizeArg(int argc, char** argv, int index, int fallback)
{
    if (argc <= index) return fallback;
    const int n = std::atoi(argv[index]);
    return n > 0 ? n : fallback;
}
