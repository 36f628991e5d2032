#include "platform/graphics/PopOut.h"

#include "platform/graphics/MeshRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace roomfall {

namespace {

// The share of the pop spent swelling; the rest shrinks it away.
constexpr float SwellShare = 0.25f;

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
            ++index;
        }
    }
}

float PopOut::ScaleAt(float progress) const {
    const float t = std::clamp(progress, 0.0f, 1.0f);
    if (t < SwellShare) {
        // Out fast, easing into the widest point.
        const float rise = t / SwellShare;
        return 1.0f + (_swell - 1.0f) * (1.0f - (1.0f - rise) * (1.0f - rise));
    }
    // From the widest point down to nothing, quicker toward the end.
    const float fall = (t - SwellShare) / (1.0f - SwellShare);
    return _swell * (1.0f - fall * fall);
}

void PopOut::OnEnable() {
    _look.clear();
    _found.clear();
    Owner().GetComponentsInChildren(_found);
    for (MeshRenderer* renderer : _found) {
        _look.emplace_back(renderer);
    }
    _elapsed = 0.0f;
    _playing = !_look.empty();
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
    Show(1.0f);
    for (const Ref<MeshRenderer>& renderer : _look) {
        if (MeshRenderer* mesh = renderer.Get(); mesh && &mesh->Owner() != &Owner()) {
            mesh->Owner().SetActive(false);
        }
    }
}

void PopOut::Show(float progress) {
    GetTransform().SetLocalScale(_scale * ScaleAt(progress));
    for (const Ref<MeshRenderer>& renderer : _look) {
        if (MeshRenderer* mesh = renderer.Get()) {
            mesh->SetFlash(_whiten * (1.0f - progress));
        }
    }
}

} // namespace roomfall
