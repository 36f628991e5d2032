/*
 * Takes a shot's marker and outline off the shot, lays both flat at the landing point and grows
 * the marker step by step. The constructor does the laying, GrowToward is meant to run once a
 * frame, and BlastRadius reads the size reached so far. Nothing here destroys the two detached
 * objects; callers reach them through Marker() and Outline().
 */
#include "enemies/LandingMarker.h"

#include "enemies/PartNames.h"
#include "platform/math/Rotation.h"
#include "platform/math/VectorMath.h"
#include "platform/scene/GameObject.h"

namespace roomfall {

LandingMarker::LandingMarker(GameObject* marker, glm::vec3 landing, float outlineScale) : _marker(marker) {
    if (!marker) {
        return;
    }
    marker->SetParent(nullptr);
    marker->GetTransform().SetPositionAndRotation(landing + glm::vec3(0.0f, Height, 0.0f),
                                                  FromEulerDegrees({90.0f, 0.0f, 0.0f}));
    marker->GetTransform().SetLocalScale(glm::vec3(0.0f));
    marker->SetActive(true);
    if (GameObject* outline = marker->FindChild(PartNames::Outline)) {
        _outline = outline;
        // Off the marker too, or the marker's zero scale and growth would shrink and stretch the
        // outline with it.
        _outline->SetParent(nullptr);
        _outline->SetActive(true);
        _outline->GetTransform().SetPositionAndRotation(marker->GetTransform().Position(),
                                                        marker->GetTransform().Rotation());
        _outline->GetTransform().SetLocalScale(glm::vec3(outlineScale));
    }
}

void LandingMarker::GrowToward(float scale) {
    if (GameObject* marker = _marker.Get()) {
        Transform& transform = marker->GetTransform();
        // Each step covers a tenth of what is left: toward 4 the scale goes 0, 0.4, 0.76, so it
        // nears the goal ever more slowly.
        transform.SetLocalScale(Lerp(transform.LocalScale(), glm::vec3(scale), Growth));
    }
}

float LandingMarker::BlastRadius() const {
    const GameObject* marker = _marker.Get();
    // The scale is read as a diameter: 3 gives a reach of 1.5.
    return marker ? marker->GetTransform().LocalScale().x * 0.5f : 0.0f;
}

} // namespace roomfall
