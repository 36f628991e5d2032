#include "platform/time/RoutineFramePool.h"

#include <new>

namespace roomfall {

RoutineFramePool::~RoutineFramePool() {
    for (auto& blocks : _free) {
        for (void* block : blocks) {
            ::operator delete(block);
        }
    }
}

void* RoutineFramePool::Allocate(std::size_t size) {
    std::size_t sizeClass = (size + Granule - 1) / Granule;
    if (sizeClass >= ClassCount) {
        ++_blocksAllocated;
        return ::operator new(size);
    }
    auto& blocks = _free[sizeClass];
    if (!blocks.empty()) {
        void* block = blocks.back();
        blocks.pop_back();
        return block;
    }
    ++_blocksAllocated;
    return ::operator new(sizeClass* Granule);
}

void RoutineFramePool::Release(void* block, std::size_t size) {
    std::size_t sizeClass = (size + Granule - 1) / Granule;
    if (sizeClass >= ClassCount) {
        ::operator delete(block);
        return;
    }
    _free[sizeClass].push_back(block);
}

} // namespace roomfall
