#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/FloatingTextPool.h"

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
    std::size_t IdleHealTexts() const { return _healTexts.IdleCount(); }

protected:
    void OnStart() override;

private:
    Ref<TextLabel> _healText;
    Ref<Slider> _bar;
    FloatingTextPool _healTexts;
    Ref<PlayerController> _player;
};

} // namespace roomfall
