/*
 * Collects the opaque meshes on entering the scene, then drives their flash from the countdown
 * `_left`. Play fills the countdown and enables the behaviour, OnTick lowers it and shows a
 * matching share of the strength, and at zero it disables itself, leaving OnDisable to clear the
 * flash.
 */
#include "graphics/HitFlash.h"

#include "graphics/MeshRenderer.h"
#include "scene/ComponentRegistry.h"
#include "scene/GameObject.h"
#include "scene/Scene.h"

namespace roomfall {

void HitFlash::Describe(TypeBuilder& type) {
    type.Field("_seconds", &HitFlash::_seconds)
        .Within(0.0, 10.0)
        .Field("_strength", &HitFlash::_strength)
        .Within(0.0, 1.0)
        .Field("_parts", &HitFlash::_parts)
        .Method("Play", &HitFlash::Play);
}

void HitFlash::OnEnterScene() {
    std::vector<MeshRenderer*> found;
    if (_parts.empty()) {
        Owner().GetComponentsInChildren(found, true);
    }
    for (const Ref<GameObject>& part : _parts) {
        if (GameObject* object = part.Get()) {
            std::vector<MeshRenderer*> inPart;
            object->GetComponentsInChildren(inPart, true);
            found.insert(found.end(), inPart.begin(), inPart.end());
        }
    }
    _look.clear();
    _look.reserve(found.size());
    // Opacity is judged here and not again while playing: a mesh that turns see-through later
    // still flashes.
    for (MeshRenderer* renderer : found) {
        if (renderer->Color().a >= 1.0f) {
            _look.emplace_back(renderer);
        }
    }
}

void HitFlash::OnCreate() {
    // At rest until the first hit.
    SetEnabled(false);
}

void HitFlash::Play() {
    if (_seconds <= 0.0f) {
        return;
    }
    _left = _seconds;
    SetEnabled(true);
    Show(_strength);
}

void HitFlash::OnTick() {
    _left -= GetScene().GetTime().DeltaTime();
    if (_left <= 0.0f) {
        SetEnabled(false);
        return;
    }
    // A linear fade: with strength 0.85 over 0.08 seconds, 0.02 seconds left gives 0.2125.
    Show(_strength * _left / _seconds);
}

void HitFlash::OnDisable() {
    _left = 0.0f;
    Show(0.0f);
}

void HitFlash::Show(float flash) {
    for (const Ref<MeshRenderer>& renderer : _look) {
        if (MeshRenderer* mesh = renderer.Get()) {
            mesh->SetFlash(flash);
        }
    }
}

} // namespace roomfall
