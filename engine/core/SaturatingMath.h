#pragma once

#include <limits>

namespace engine {

// Integer sums that stop at the ends of int's range instead of overflowing: counters, hit points and points
// take values from files, and a value near the limit must not wrap round to its opposite.
inline int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

inline int SaturatingSub(int a, int b) {
    int difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace engine
