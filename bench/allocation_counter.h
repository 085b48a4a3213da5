/*
 * Shares one running count of allocations between operator new and the benchmarks.
 */
#pragma once

#include <atomic>

namespace volpara::bench {
extern std::atomic<long long> allocations;
}
