/*
 * Passes health, ammunition, balances, experience and interact progress on to the bars and
 * counters that show them, and plays footsteps. OnStart must run before the first footstep, as it
 * creates the voices. From then on OnTick keeps the health bar over the player and advances the
 * reload slider, which the two reload methods switch on and off. Health has no copy here;
 * GetHealth reads it from the bar. The required bars are used without a check, while the reload
 * bar, the counters and the experience bar may be absent.
 */
#include "presentation/PlayerView.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/graphics/Camera.h"
#include "platform/math/NumberText.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "presentation/AmmoBar.h"
#include "presentation/HealthBar.h"
#include "presentation/InteractBar.h"
#include "progression/WeaponSwitchUI.h"
#include "progression/XPBar.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/SceneContract.h"

#include <cmath>

namespace roomfall {

namespace {

constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};
constexpr float GroundCheckDistance = 1.0f;

} // namespace

void PlayerView::Describe(TypeBuilder& type) {
    CharacterView::Describe(type);
    type.Field("_footstepsDefault", &PlayerView::_footstepsDefault)
        .Field("_footstepsRoad", &PlayerView::_footstepsRoad)
        .Field("_footstepsNature", &PlayerView::_footstepsNature)
        .Field("_weaponBar", &PlayerView::_weaponBar)
        .Field("_interactBar", &PlayerView::_interactBar)
        .Required()
        .Field("_healthBar", &PlayerView::_healthBar)
        .Required()
        .Field("_ammoBar", &PlayerView::_ammoBar)
        .Required()
        .Field("_reloadBar", &PlayerView::_reloadBar)
        .Field("_cashUI", &PlayerView::_cashUI)
        .Field("_bioUI", &PlayerView::_bioUI)
        .Field("_xpBar", &PlayerView::_xpBar);
}

AudioSource* PlayerView::FootstepVoice(int index) const {
    // An index other than 0 or 1 makes at() throw std::out_of_range.
    return _footsteps.at(static_cast<std::size_t>(index)).Get();
}

void PlayerView::OnStart() {
    EquipWeaponAnimator();
    for (Ref<AudioSource>& voice : _footsteps) {
        // Each voice has an object of its own, so moving one to the player's new position leaves a
        // step still sounding on the other where it was.
        GameObject& object = GetScene().CreateObject("Footstep");
        auto source = std::make_unique<AudioSource>();
        source->SetPlayOnStart(false);
        voice = static_cast<AudioSource*>(&object.AttachComponent(std::move(source)));
    }
    _healthBar->Owner().SetActive(true);
    _camera = Camera::Main(GetScene());
    _healthBarRect = _healthBar->Owner().GetComponent<UiRect>();
    const float bonus = GetScene().Services().Store.GetFloat(HealthUpgradeKey);
    // The stored bonus is added to a base of 100: 25 gives 0.25 * 100 + 100 = 125, and 0 gives
    // 100.
    const float cap = bonus / 100.0f * 100.0f + 100.0f;
    // The maximum goes first, because the slider holds its value within its range and would cut a
    // larger cap down to the old maximum.
    _healthBar->SetMaxHealth(cap);
    // The run starts at full health; the controller takes its health back from the bar on every
    // heal, so a bar left below the cap would take the bonus away again.
    _healthBar->ChangeHealth(cap);
    if (_weaponBar) {
        _weaponBar->Owner().SetActive(true);
    }
}

void PlayerView::OnTick() {
    const glm::vec3 position = GetTransform().Position();
    // Only a hit within one unit below the player sets the flag; with no hit the animator keeps
    // its last value.
    if (const auto hit = GetScene().GetSystem<PhysicsWorld>()->Raycast(position, -Up, GroundCheckDistance)) {
        Anim().SetBool("Gravity", hit->HitCollider->Owner().CompareTag(Tags::NoGravity));
    }
    if (_camera && _healthBarRect) {
        _healthBarRect->SetScreenPosition(glm::vec2(_camera->WorldToScreen(position + HealthBarHeight * Up)));
    }
    if (_reloadBar && _reloadBar->Owner().ActiveSelf()) {
        // Counts up in scaled time towards the maximum set when the reload began: a reload of 2 s
        // stands at half after 1 s, and a paused game holds it still.
        _reloadBar->SetValue(_reloadBar->Value() + GetScene().GetTime().DeltaTime());
    }
}

void PlayerView::ShowCounter(TextLabel* counter, float value) {
    if (counter) {
        // A balance of 12.9 reads as 12, so the counter never promises a whole unit the player
        // does not have.
        counter->SetText(ShortestText(std::floor(value)));
    }
}

void PlayerView::ShowCash(float cash) {
    ShowCounter(_cashUI.Get(), cash);
}

void PlayerView::ShowBio(float bio) {
    ShowCounter(_bioUI.Get(), bio);
}

void PlayerView::UpdateAnimationReload(float time) {
    // A repeated call during a reload stops here; otherwise it would throw the slider back to 0
    // midway.
    if (Anim().GetBool("Reload")) {
        return;
    }
    CharacterView::UpdateAnimationReload(time);
    if (_reloadBar) {
        // Range and value are set before the bar is switched on, so it does not appear with those
        // of the last reload.
        _reloadBar->SetMaxValue(time);
        _reloadBar->SetValue(0.0f);
        _reloadBar->Owner().SetActive(true);
    }
}

void PlayerView::UpdateAnimationReloadStop() {
    CharacterView::UpdateAnimationReloadStop();
    if (_reloadBar) {
        _reloadBar->Owner().SetActive(false);
        _reloadBar->SetValue(0.0f);
    }
}

void PlayerView::AddXP(float xp) {
    // Without an experience bar the amount is dropped, as this class keeps no total of its own.
    if (XPBar* bar = _xpBar.Get()) {
        bar->AddXP(xp);
    }
}

void PlayerView::UpdateHealth(float hp) {
    _healthBar->ChangeHealth(hp);
}

float PlayerView::GetHealth() const {
    return _healthBar->HP();
}

void PlayerView::RestoreHealth(float hp) {
    _healthBar->RestoreHealth(hp);
}

void PlayerView::UpdateAmmo(int ammo) {
    _ammoBar->ChangeAmmo(ammo);
}

void PlayerView::SetMaxAmmo(int ammo, glm::vec4 color) {
    _ammoBar->SetMaxAmmo(ammo, color);
}

const std::vector<std::string>& PlayerView::FootstepClips(GroundType type) const {
    // Default leaves the switch and shares the final return, which also covers a value outside the
    // listed cases.
    switch (type) {
    case GroundType::Road:
        return _footstepsRoad;
    case GroundType::Nature:
        return _footstepsNature;
    case GroundType::Default:
        break;
    }
    return _footstepsDefault;
}

void PlayerView::FootstepSound(GroundType type, float volumeScale) {
    // The index is wrapped before use, not after, so it may rest at 2 between calls; the voices
    // used run 0, 1, 0, 1.
    if (_stepIndex == FootstepVoices) {
        _stepIndex = 0;
    }
    AudioSource& voice = *_footsteps[static_cast<std::size_t>(_stepIndex)];
    voice.Owner().GetTransform().SetPosition(GetTransform().Position());
    const std::vector<std::string>& clips = FootstepClips(type);
    // With no clips for this ground the voice keeps the clip it had.
    if (!clips.empty()) {
        // The pick is used as an index, so Range has to leave out its upper end: three clips give
        // 0 to 2.
        const int pick = GetScene().Services().Rng.Range(0, static_cast<int>(clips.size()));
        voice.SetClip(clips[static_cast<std::size_t>(pick)]);
    }
    // The scale works on the base volume of 0.15: a scale of 0.5 plays at 0.075.
    voice.SetVolume(FootstepVolume * volumeScale);
    voice.Play();
    ++_stepIndex;
}

bool PlayerView::IsInteractBarDone(float value) {
    return _interactBar->IsBarDone(value);
}

} // namespace roomfall
