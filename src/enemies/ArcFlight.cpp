/*
 * Moves an arcing shot along its curve while its landing marker grows, then readies the shot for
 * reuse. Fly is called once a frame until it returns true; PutAway then gathers shot, marker and
 * outline again, or destroys them when a needed part is gone.
 */
#include "enemies/ArcFlight.h"

#include "enemies/PartNames.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <utility>

namespace roomfall {

// The follower takes over the path, so the other members read it from there, which relies on
// _follower being declared first. A markerScale of 2 over 20 points makes a step of 0.1.
ArcFlight::ArcFlight(const GameObject& shot, CubicBezierPath path, float speed, GameObject* marker,
                     float outlineScale, float markerScale)
    : _follower(std::move(path), speed), _marker(marker, _follower.Path().Last(), outlineScale),
      _scaleStep(markerScale / static_cast<float>(_follower.Path().Count())),
      _impact(shot.GetTransform().Position()) {
}

bool ArcFlight::Fly(Transform& shot, float deltaTime) {
    _follower.Step(shot, deltaTime);
    _marker.GrowToward(_scaleStep * static_cast<float>(_follower.Index()));
    if (!_follower.Advance(shot)) {
        return false;
    }
    // After an advance the index stands one past the point just reached, hence the step back.
    _impact = _follower.Path()[_follower.Index() - 1];
    if (!_follower.IsDone()) {
        return false;
    }
    _impact.y = LandingMarker::Height;
    return true;
}

void ArcFlight::PutAway(Scene& scene, GameObject* shot, const GameObject& model) const {
    GameObject* marker = Marker();
    GameObject* outline = Outline();
    const GameObject* markerModel = model.FindChild(PartNames::Marker);
    if (!markerModel) {
        if (shot) {
            shot->SetActive(false);
        }
        return;
    }
    const GameObject* outlineModel = markerModel->FindChild(PartNames::Outline);
    // A missing outline counts as a loss only if the model has one.
    if (!shot || !marker || (!outline && outlineModel)) {
        for (GameObject* part : {outline, marker, shot}) {
            if (part) {
                scene.Destroy(*part);
            }
        }
        return;
    }
    auto restore = [](GameObject& part, GameObject& parent, const GameObject& original) {
        part.SetActive(false);
        part.SetParent(&parent, false);
        const Transform& pose = original.GetTransform();
        Transform& transform = part.GetTransform();
        transform.SetLocalPosition(pose.LocalPosition());
        transform.SetLocalRotation(pose.LocalRotation());
        transform.SetLocalScale(pose.LocalScale());
    };
    // The outline goes back under the marker before the marker goes back under the shot, and takes
    // the first place among the marker's children.
    if (outline) {
        restore(*outline, *marker, *outlineModel);
        outline->SetSiblingIndex(0);
    }
    restore(*marker, *shot, *markerModel);
    shot->SetActive(false);
}

} // namespace roomfall
