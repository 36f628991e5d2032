/*
 * Swells an object and shrinks it to nothing while the meshes below it fade from a white flash,
 * then deactivates those meshes' objects. OnEnable restarts the clock and plays only if it finds a
 * mesh below, so TakeLook has to bring meshes in before that. Each step multiplies the scale
 * stored on entering the scene, not the current one, so steps do not compound.
 */
#include "graphics/PopOut.h"

#include "graphics/MeshRenderer.h"
#include "scene/ComponentRegistry.h"
#include "scene/GameObject.h"
#include "scene/Scene.h"

#include <algorithm>

namespace roomfall {

namespace {

// The share of the pop spent swelling; the rest shrinks it away.
constexpr float SwellShare = 0.25f;

// Calls `visit` with every mesh below `object`, its own excepted.
template <class Visit> void VisitMeshesBelow(const GameObject& object, const Visit& visit) {
    for (std::size_t index = 0; index < object.ChildCount(); ++index) {
        GameObject& child = object.Child(index);
        if (auto* mesh = child.GetComponent<MeshRenderer>()) {
            visit(*mesh);
        }
        VisitMeshesBelow(child, visit);
    }
}

} // namespace

void PopOut::Describe(TypeBuilder& type) {
    type.Field("_seconds", &PopOut::_seconds)
        .Within(0.0, 10.0)
        .Field("_swell", &PopOut::_swell)
        .Within(0.0, 10.0)
        .Field("_whiten", &PopOut::_whiten)
        .Within(0.0, 1.0);
}

void PopOut::OnEnterScene() {
    _scale = GetTransform().LocalScale();
}

void PopOut::TakeLook(GameObject& body) {
    std::size_t index = 0;
    while (index < body.ChildCount()) {
        GameObject& child = body.Child(index);
        if (&child != &Owner() && child.ActiveSelf() && child.GetComponent<MeshRenderer>()) {
            child.SetParent(&Owner());
        } else {
            // Moving a child out shifts the next one into this index, so the index advances only
            // when the child stays.
            ++index;
        }
    }
}

float PopOut::ScaleAt(float progress) const {
    const float t = std::clamp(progress, 0.0f, 1.0f);
    if (t < SwellShare) {
        // Out fast, easing into the widest point.
        const float rise = t / SwellShare;
        // With `_swell` 1.5, progress 0.125 gives a rise of 0.5 and a scale of 1 + 0.5 * 0.75 =
        // 1.375.
        return 1.0f + (_swell - 1.0f) * (1.0f - (1.0f - rise) * (1.0f - rise));
    }
    // From the widest point down to nothing, quicker toward the end.
    const float fall = (t - SwellShare) / (1.0f - SwellShare);
    // Starts at `_swell`, where the rise ends, so the scale does not jump between the two phases.
    return _swell * (1.0f - fall * fall);
}

void PopOut::OnEnable() {
    _elapsed = 0.0f;
    _playing = false;
    VisitMeshesBelow(Owner(), [this](MeshRenderer&) { _playing = true; });
    if (_playing) {
        Show(0.0f);
    }
}

void PopOut::OnTick() {
    if (!_playing) {
        return;
    }
    _elapsed += GetScene().GetTime().DeltaTime();
    if (_seconds > 0.0f && _elapsed < _seconds) {
        Show(_elapsed / _seconds);
        return;
    }
    _playing = false;
    // Leaves scale and flash at 0; Show(0) in OnEnable brings the scale back.
    Show(1.0f);
    VisitMeshesBelow(Owner(), [](MeshRenderer& mesh) { mesh.Owner().SetActive(false); });
}

void PopOut::Show(float progress) {
    GetTransform().SetLocalScale(_scale * ScaleAt(progress));
    const float flash = _whiten * (1.0f - progress);
    VisitMeshesBelow(Owner(), [flash](MeshRenderer& mesh) { mesh.SetFlash(flash); });
}

} // namespace roomfall
