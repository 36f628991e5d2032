/*
 * Compares the player's health with the last frame's and turns a drop into a fade of the child
 * images. Flash sets the seconds left, OnTick counts them down, Strength makes them a share of the
 * full time, and Show applies that share. The images' own alphas have to be recorded before the
 * first Show, which overwrites them.
 */
#include "presentation/HurtFlash.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "player/PlayerController.h"

#include <algorithm>

namespace roomfall {

void HurtFlash::Describe(TypeBuilder& type) {
    type.Field("_seconds", &HurtFlash::_seconds).Within(0.0, 10.0).Method("Flash", &HurtFlash::Flash);
}

void HurtFlash::OnEnterScene() {
    std::vector<Image*> found;
    // The search starts at the children, so an image on this object itself is not gathered and
    // keeps its colour.
    for (std::size_t index = 0; index < Owner().ChildCount(); ++index) {
        Owner().Child(index).GetComponentsInChildren(found, true);
    }
    _edges.clear();
    for (Image* image : found) {
        _edges.push_back({image, image->Color().a});
    }
}

void HurtFlash::OnStart() {
    Show(0.0f);
    WatchPlayer();
}

void HurtFlash::WatchPlayer() {
    _player = GetScene().FindObjectOfType<PlayerController>();
    if (const PlayerController* player = _player.Get()) {
        _lastHealth = player->Health();
    }
}

void HurtFlash::Flash() {
    _left = _seconds;
    Show(Strength());
}

float HurtFlash::Strength() const {
    // With 0.45 s in all and 0.18 s left the strength is 0.4. The clamp catches the last step,
    // which can take _left below zero, and a duration of zero gives no flash instead of a division
    // by zero.
    return _seconds > 0.0f ? std::clamp(_left / _seconds, 0.0f, 1.0f) : 0.0f;
}

void HurtFlash::OnTick() {
    // The fade runs before the health check, so a hit found in this frame is shown at full
    // strength.
    if (_left > 0.0f) {
        _left -= GetScene().GetTime().UnscaledDeltaTime();
        Show(Strength());
    }
    const PlayerController* player = _player.Get();
    if (!player) {
        // The player of the next level, once there is one, starts from its own health.
        WatchPlayer();
        return;
    }
    const float health = player->Health();
    if (health < _lastHealth) {
        Flash();
    }
    // Stored after a heal too, so the next hit is measured from the healed value.
    _lastHealth = health;
}

void HurtFlash::Show(float strength) {
    for (const Edge& edge : _edges) {
        if (Image* picture = edge.Picture.Get()) {
            glm::vec4 color = picture->Color();
            color.a = edge.Alpha * strength;
            picture->SetColor(color);
        }
    }
    for (std::size_t index = 0; index < Owner().ChildCount(); ++index) {
        GameObject& child = Owner().Child(index);
        if (child.ActiveSelf() != (strength > 0.0f)) {
            child.SetActive(strength > 0.0f);
        }
    }
}

} // namespace roomfall
