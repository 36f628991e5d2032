#pragma once

#include "platform/math/CubicBezierPath.h"

#include <cstddef>
#include <utility>

namespace roomfall {

class Transform;

// Flies an object along the points of a curved path, one frame at a time, the way enemy shots and
// missiles fly: each frame the object looks at the current point and moves toward it by at most
// speed × frame time, never past it; once it is closer than 0.02 to the point the next point
// becomes current. Reaching the end of the path is the impact. The two halves of a frame are
// separate calls, so a caller can act in between (an arcing shot grows its landing marker there).
class PathFollower {
public:
    static constexpr float ReachDistance = 0.02f;

    PathFollower(CubicBezierPath path, float speed) : _path(std::move(path)), _speed(speed) {}

    // Looks at the current point and moves toward it.
    void Step(Transform& transform, float deltaTime) const;
    // Makes the next point current when the object is close enough to this one; true when it
    // did.
    bool Advance(const Transform& transform);

    const CubicBezierPath& Path() const { return _path; }
    // The current point's index; the path's length once the end is reached.
    std::size_t Index() const { return _index; }
    bool IsDone() const { return _index >= _path.Count(); }

private:
    CubicBezierPath _path;
    float _speed;
    std::size_t _index = 0;
};

} // namespace roomfall
