/*
 * Keeps one free list per 64-byte size class; blocks are carved from the heap on a miss and go
 * back to it in the destructor.
 */
#include "time/RoutineFramePool.h"

#include <algorithm>
#include <new>
#include <utility>

namespace roomfall {

RoutineFramePool::~RoutineFramePool() {
    for (FreeBlock* block : _free) {
        while (block) {
            ::operator delete(std::exchange(block, block->Next));
        }
    }
}

void* RoutineFramePool::Allocate(std::size_t size) {
    // Class 0 would be too small to hold a free frame's link.
    const std::size_t sizeClass = std::max<std::size_t>(1, (size + Granule - 1) / Granule);
    // Classes 1 to 63 are pooled, so a request above 4032 bytes goes straight to the heap.
    if (sizeClass >= ClassCount) {
        ++_blocksAllocated;
        return ::operator new(size);
    }
    if (FreeBlock* block = _free[sizeClass]) {
        _free[sizeClass] = block->Next;
        return block;
    }
    ++_blocksAllocated;
    return ::operator new(sizeClass* Granule);
}

void RoutineFramePool::Release(void* block, std::size_t size) {
    // Must match the class Allocate computed, so callers pass the same size: 65 bytes gives class
    // 2 both times.
    const std::size_t sizeClass = std::max<std::size_t>(1, (size + Granule - 1) / Granule);
    if (sizeClass >= ClassCount) {
        ::operator delete(block);
        return;
    }
    _free[sizeClass] = new (block) FreeBlock{_free[sizeClass]};
}

} // namespace roomfall
