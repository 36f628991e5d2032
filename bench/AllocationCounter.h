#pragma once

// Counts every allocation made through the global operator new, so that a benchmark can report
// how many its frames make. It replaces the program's operator new and delete: include it in one
// source file of a benchmark program only.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace roomfall {

inline std::atomic<std::uint64_t> AllocationCount{0};

inline void* CountedAllocation(std::size_t size, std::size_t alignment) {
    AllocationCount.fetch_add(1, std::memory_order_relaxed);
    const std::size_t bytes = size == 0 ? 1 : size;
    void* memory = alignment <= alignof(std::max_align_t)
                       ? std::malloc(bytes)
                       : std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
    if (!memory) {
        throw std::bad_alloc();
    }
    return memory;
}

} // namespace roomfall

void* operator new(std::size_t size) {
    return roomfall::CountedAllocation(size, 0);
}
void* operator new[](std::size_t size) {
    return roomfall::CountedAllocation(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return roomfall::CountedAllocation(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return roomfall::CountedAllocation(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
