#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace roomfall {

class TextLabel;
class TypeBuilder;

// The menu's sound control: a tap mutes the game or gives its sound back. The choice is saved
// ("sound_muted") and applied again whenever a level loads, before anything plays. Muting goes
// through the upgrade offers, so that closing an offer does not bring the sound back.
class MuteToggle : public Behaviour {
public:
    static void Describe(TypeBuilder& type);

    void Toggle();
    bool IsMuted() const;

protected:
    void OnCreate() override;

private:
    void Apply(bool muted);

    Ref<TextLabel> _label;
};

} // namespace roomfall
