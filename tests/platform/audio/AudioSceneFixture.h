#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/audio/GlobalAudio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/scene/SceneFixture.h"

#include <string>

namespace roomfall {

// A scene whose audio service plays through a silent backend the test can read. Frames advance
// the audio by their real time, as the game session does.
class AudioSceneFixture : public SceneFixture {
protected:
    AudioSceneFixture();

    GlobalAudio& Audio() { return GetScene().Services().Audio; }
    SilentAudioBackend& Backend() { return _backend; }

    void StepFrames(int count);
    // A new object with an audio source set up before it joins the scene, as content would.
    AudioSource& AddSource(const std::string& clip, float volume = 1.0f, bool playOnStart = false,
                           bool loop = false);

private:
    SilentAudioBackend& _backend;
};

} // namespace roomfall
