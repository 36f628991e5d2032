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
// cap. A heal that leaves the bar short of full sends up a "+" text from a pool of 30, its amount
// rounded to a tenth as damage numbers are. The heals of one moment (a stream of life steal, a
// heal area and a pickup together) show as one text of their sum: a heal within half a second of
// the one that sent up the moment's text adds to that text instead of sending up its own. A sum
// too small to show as more than "+0" sends up nothing until later heals of its moment add to it.
class HealthBar : public Behaviour {
public:
    static constexpr int HealTextCount = 30;
    // How long after the first heal of a moment further heals still join its text.
    static constexpr double HealMomentSeconds = 0.5;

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
    // Adds the heal to the moment's sum and shows the sum, starting a new moment when the last
    // one is over.
    void ShowHeal(float value);

    Ref<TextLabel> _healText;
    Ref<Slider> _bar;
    FloatingTextPool _healTexts;
    Ref<PlayerController> _player;
    // The moment of heals under way: when it ends (scaled time), the heals it has gathered and
    // its text in flight, empty until the sum is large enough to show.
    double _momentEnds = -1.0;
    float _momentHeal = 0.0f;
    Ref<TextLabel> _momentText;
};

} // namespace roomfall
