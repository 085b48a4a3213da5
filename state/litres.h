#pragma once

#include <climits>

namespace volpara {

// Sums of litres from a long game or an edited file could pass the int range; they stop at
// its ends instead of wrapping.
inline int addLitres(int a, long long b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

}  // namespace volpara
