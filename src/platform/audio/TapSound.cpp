/*
 * Plays a button's click through the TapSound found in the scene, using a cue prepared in
 * OnCreate.
 */
#include "audio/TapSound.h"

#include "audio/GlobalAudio.h"
#include "scene/ComponentRegistry.h"
#include "scene/Scene.h"

namespace roomfall {

void TapSound::Describe(TypeBuilder& type) {
    type.Field("_clip", &TapSound::_clip).Field("_volume", &TapSound::_volume).Within(0, 1);
}

void TapSound::PlayIn(Scene& scene) {
    if (TapSound* tap = scene.FindObjectOfType<TapSound>()) {
        tap->_cue.Play(scene.GetTime().RealNow());
    }
}

void TapSound::OnCreate() {
    // Built here because the cue needs the audio service, reached through the scene.
    _cue = AudioCue(GetScene().Services().Audio, _clip, _volume, {MinInterval, MaxVoices},
                    AudioChannel::Interface);
}

} // namespace roomfall
