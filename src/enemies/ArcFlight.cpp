#include "enemies/ArcFlight.h"

#include "platform/scene/GameObject.h"

#include <utility>

namespace roomfall {

ArcFlight::ArcFlight(const GameObject& shot, CubicBezierPath path, float speed, GameObject* marker,
                     float outlineScale, float markerScale)
    : _follower(std::move(path), speed), _marker(marker, _follower.Path().Last(), outlineScale),
      _scaleStep(markerScale / static_cast<float>(_follower.Path().Count())),
      _impact(shot.GetTransform().Position()) {}

bool ArcFlight::Fly(Transform& shot, float deltaTime) {
    _follower.Step(shot, deltaTime);
    _marker.GrowToward(_scaleStep * static_cast<float>(_follower.Index()));
    if (!_follower.Advance(shot)) {
        return false;
    }
    _impact = _follower.Path()[_follower.Index() - 1];
    if (!_follower.IsDone()) {
        return false;
    }
    _impact.y = LandingMarker::Height;
    return true;
}

} // namespace roomfall
