#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace roomfall {

class TextLabel;
class TypeBuilder;

// The sound control of the menu and of the pause panel: a tap mutes the game or gives its sound
// back. The choice is saved ("sound_muted") and applied again whenever a level loads, before
// anything plays; every control shows it as it comes up. Muting goes through the upgrade offers,
// so that closing an offer does not bring the sound back, and a paused game stays silent until
// it resumes, whatever the choice.
class MuteToggle : public Behaviour {
public:
    static void Describe(TypeBuilder& type);

    void Toggle();
    bool IsMuted() const;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void Apply(bool muted);
    void ShowLabel(bool muted);

    Ref<TextLabel> _label;
};

} // namespace roomfall
