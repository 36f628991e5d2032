#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClipLibrary.h"

#include <memory>
#include <string_view>

namespace roomfall {

// The game's audio service: the clips, the backend that plays them, and the switch that silences
// every audio source at once, as the end screen does. While paused no new sound starts (a request
// is dropped, not kept for later) and the sounds already playing hold where they are; lifting the
// pause lets them go on. Sounds play in real time, whatever the time scale.
class GlobalAudio {
public:
    // Every clip synthesised, played by a silent backend.
    GlobalAudio();
    explicit GlobalAudio(AudioClipLibrary clips);
    GlobalAudio(const GlobalAudio&) = delete;
    GlobalAudio& operator=(const GlobalAudio&) = delete;
    ~GlobalAudio();

    bool IsPaused() const { return _paused; }
    void SetPaused(bool paused);

    // Plays through this backend from now on; what the previous one played ends with it. Meant
    // for start-up, before anything plays: voices started by the previous backend mean nothing to
    // the new one.
    void UseBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *_backend; }

    const AudioClip& Clip(std::string_view name) { return _clips.Get(name); }

    // NoVoice while paused. Volumes are clamped to [0, 1].
    VoiceId Play(const AudioClip& clip, float volume, bool loop);
    void Stop(VoiceId voice);
    void SetVolume(VoiceId voice, float volume);
    bool IsPlaying(VoiceId voice) const;

    // The frame's real time went by.
    void Advance(double realSeconds) { _backend->Advance(realSeconds); }

private:
    AudioClipLibrary _clips;
    // After the clips: a backend may hold decoded copies of them until it goes.
    std::unique_ptr<AudioBackend> _backend;
    bool _paused = false;
};

} // namespace roomfall
