#pragma once

#include "platform/scene/Ref.h"
#include "player/CharacterView.h"

#include <array>
#include <string>
#include <vector>

namespace roomfall {

class AmmoBar;
class AudioSource;
class Camera;
class GameObject;
class HealthBar;
class InteractBar;
class Slider;
class TextLabel;
class XPBar;
class TypeBuilder;
class UiRect;
class WeaponSwitchUI;

// The player's presentation and HUD hub: health, ammunition, reload and interact bars, the cash
// and bio counters, experience credited on arrival, and footstep sounds on two alternating voices.
// It stays disabled until the run starts.
class PlayerView : public CharacterView {
public:
    static constexpr int FootstepVoices = 2;
    static constexpr float FootstepVolume = 0.15f;
    // How far above the character's position the health bar floats.
    static constexpr float HealthBarHeight = 3.4f;

    static void Describe(TypeBuilder& type);

    // The wallet shows each new balance on the player's own counters, rounded down.
    void ShowCash(float cash) override;
    void ShowBio(float bio) override;
    void UpdateAnimationReload(float time) override;
    void UpdateAnimationReloadStop() override;
    void AddXP(float xp) override;
    void UpdateHealth(float hp) override;
    float GetHealth() const override;
    void RestoreHealth(float hp) override;
    void UpdateAmmo(int ammo) override;
    void SetMaxAmmo(int ammo, glm::vec4 color) override;
    void FootstepSound(GroundType type, float volumeScale) override;

    bool IsInteractBarDone(float value) override;

    // One of the footstep voices, 0 or 1; nullptr before the first active frame.
    AudioSource* FootstepVoice(int index) const;

protected:
    void OnStart() override;
    void OnTick() override;

private:
    const std::vector<std::string>& FootstepClips(GroundType type) const;
    // Shows an amount, rounded down, on a counter.
    void ShowCounter(TextLabel* counter, float value);

    std::vector<std::string> _footstepsDefault;
    std::vector<std::string> _footstepsRoad;
    std::vector<std::string> _footstepsNature;
    Ref<WeaponSwitchUI> _weaponBar;
    Ref<InteractBar> _interactBar;
    Ref<HealthBar> _healthBar;
    // Found on first activation: the health bar follows the player on screen every frame.
    Ref<Camera> _camera;
    Ref<UiRect> _healthBarRect;
    Ref<AmmoBar> _ammoBar;
    Ref<Slider> _reloadBar;
    Ref<TextLabel> _cashUI;
    Ref<TextLabel> _bioUI;
    Ref<XPBar> _xpBar;
    std::array<Ref<AudioSource>, FootstepVoices> _footsteps;
    int _stepIndex = 0;
};

} // namespace roomfall
