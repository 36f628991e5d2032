#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace roomfall {

class GameObject;
class PlayerController;
class Slider;
class TextLabel;
class TypeBuilder;

// The health slider that floats over the character's head. Its maximum is the player's health
// cap. Every heal that leaves the bar short of full sends up a "+" text from a pool of 30.
class HealthBar : public Behaviour {
public:
    static constexpr int HealTextCount = 30;

    static void Describe(TypeBuilder& type);

    // Heals within the bar's range and shows the amount over the player.
    void RestoreHealth(float value);
    void ChangeHealth(float value);
    void SetMaxHealth(float value);
    float HP() const;
    float MaxHP() const;
    // Heal texts ready to fly.
    std::size_t IdleHealTexts() const { return _healTextPool.size(); }

protected:
    void OnStart() override;

private:
    // Sends a pooled text up from above the target; it moves `speed` screen pixels per physics
    // tick for `duration` seconds, grown by `scaleModifer`. Nothing when every text is flying.
    Routine InfoText(Ref<GameObject> target, std::string text, float speed, float duration,
                     float scaleModifer);

    Ref<TextLabel> _healText;
    Ref<Slider> _bar;
    std::vector<Ref<TextLabel>> _healTextPool;
    Ref<PlayerController> _player;
};

} // namespace roomfall
