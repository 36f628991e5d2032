#include "time/Routine.h"

#include "scene/Behaviour.h"
#include "scene/Scene.h"

#include <cstring>

namespace roomfall {

namespace {
// Each pooled frame starts with the pool it came from, padded to keep the frame aligned.
constexpr std::size_t FrameHeader = alignof(std::max_align_t);
} // namespace

void* Routine::AllocateFrame(Behaviour& owner, std::size_t size) {
    RoutineFramePool* pool = &owner.GetScene().RoutineFrames();
    auto* block = static_cast<unsigned char*>(pool->Allocate(size + FrameHeader));
    std::memcpy(block, &pool, sizeof pool);
    return block + FrameHeader;
}

void Routine::ReleaseFrame(void* frame, std::size_t size) {
    unsigned char* block = static_cast<unsigned char*>(frame) - FrameHeader;
    RoutineFramePool* pool = nullptr;
    std::memcpy(&pool, block, sizeof pool);
    pool->Release(block, size + FrameHeader);
}

void Routine::WaitAwaiter::await_suspend(Handle handle) const {
    handle.promise().Owner->GetScene().Routines().Queue(handle, Wait, Duration);
}

} // namespace roomfall
