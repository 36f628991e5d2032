#pragma once

#include <array>
#include <cstddef>

namespace roomfall {

// Recycles coroutine frames by size class, so that routines started every frame (shots, hit
// effects, floating texts) stop allocating once the pool has seen their sizes. A free frame holds
// the link to the next free one of its class, so that giving a frame back never allocates.
class RoutineFramePool {
public:
    RoutineFramePool() = default;
    RoutineFramePool(const RoutineFramePool&) = delete;
    RoutineFramePool& operator=(const RoutineFramePool&) = delete;
    ~RoutineFramePool();

    void* Allocate(std::size_t size);
    void Release(void* block, std::size_t size);

    std::size_t BlocksAllocated() const { return _blocksAllocated; }

private:
    static constexpr std::size_t Granule = 64;
    static constexpr std::size_t ClassCount = 64;

    struct FreeBlock {
        FreeBlock* Next;
    };

    std::array<FreeBlock*, ClassCount> _free{};
    std::size_t _blocksAllocated = 0;
};

} // namespace roomfall
