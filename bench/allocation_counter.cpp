// Counts every allocation of the program, so the benchmark can show that a month makes none.
// In a file of its own, so that no caller sees malloc and free behind new and delete.

#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace volpara::bench {
std::atomic<long long> allocations{0};
}

void* operator new(std::size_t size) {
    volpara::bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
