#pragma once

#include <algorithm>
#include <ctime>
#include <vector>

namespace bench {

// This thread's CPU time in microseconds: on a shared machine it leaves out the time other processes had the core.
inline double ThreadMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// The middle sample (the upper of the two middle ones of an even count); 0 when there is none.
inline double Median(std::vector<double> samples) {
    if (samples.empty()) return 0.0;
    const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

}  // namespace bench
