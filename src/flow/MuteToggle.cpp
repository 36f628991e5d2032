/*
 * Keeps the saved mute flag, the audio and the label in step. Toggle flips the flag in the store
 * and Apply carries it to the audio and the label. OnCreate runs the same Apply on the saved
 * value, while OnEnable only redraws the label, which another control may have made stale.
 */
#include "flow/MuteToggle.h"

#include "platform/audio/GlobalAudio.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/TextLabel.h"
#include "progression/UpgradesController.h"
#include "vocabulary/SavedProgress.h"

namespace roomfall {

void MuteToggle::Describe(TypeBuilder& type) {
    type.Field("_label", &MuteToggle::_label).Method("Toggle", &MuteToggle::Toggle);
}

void MuteToggle::OnCreate() {
    Apply(IsMuted());
}

void MuteToggle::OnEnable() {
    ShowLabel(IsMuted());
}

bool MuteToggle::IsMuted() const {
    return GetScene().Services().Store.GetInt(SoundMutedKey) != 0;
}

void MuteToggle::Toggle() {
    const bool muted = !IsMuted();
    GetScene().Services().Store.SetInt(SoundMutedKey, muted ? 1 : 0);
    Apply(muted);
}

void MuteToggle::Apply(bool muted) {
    GetScene().Services().Audio.SetMuted(muted);
    if (auto* upgrades = GetScene().FindObjectOfType<UpgradesController>(true)) {
        upgrades->SwitchMuteState(muted);
    } else {
        GetScene().Services().Audio.SetPaused(muted);
    }
    // Comes last because the branch above may just have lifted the pause by unmuting.
    if (GetScene().GetTime().Paused()) {
        GetScene().Services().Audio.SetPaused(true);
    }
    ShowLabel(muted);
}

void MuteToggle::ShowLabel(bool muted) {
    if (TextLabel* label = _label.Get()) {
        label->SetText(muted ? "Sound off" : "Sound on");
    }
}

} // namespace roomfall
