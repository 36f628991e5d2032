#pragma once

#include "audio/AudioBackend.h"
#include "audio/AudioClipLibrary.h"

#include <memory>
#include <string_view>

namespace roomfall {

// The game's audio service: the clips, the backend that plays them, and two switches. The pause
// silences the game's sounds at once, as the end screen does; the mute, the player's choice,
// silences everything, interface sounds and music too. A sound held by either switch starts no
// new voice (a request is dropped, not kept for later) and the voices already playing hold where
// they are; lifting the switch lets them go on. Sounds play in real time, whatever the time scale.
class GlobalAudio {
public:
    // Every clip synthesised, played by a silent backend.
    GlobalAudio();
    explicit GlobalAudio(AudioClipLibrary clips);
    GlobalAudio(const GlobalAudio&) = delete;
    GlobalAudio& operator=(const GlobalAudio&) = delete;
    ~GlobalAudio();

    // The pause of the game's sounds; interface sounds go on through it.
    bool IsPaused() const { return _paused; }
    void SetPaused(bool paused);
    bool IsMuted() const { return _muted; }
    void SetMuted(bool muted);
    // Whether a sound of this channel would be dropped now.
    bool IsHeld(AudioChannel channel) const;

    // Plays through this backend from now on; what the previous one played ends with it. Meant
    // for start-up, before anything plays: voices started by the previous backend mean nothing to
    // the new one.
    void UseBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *_backend; }

    const AudioClip& Clip(std::string_view name) { return _clips.Get(name); }

    // NoVoice while the channel is held. Volumes are clamped to [0, 1].
    VoiceId Play(const AudioClip& clip, float volume, bool loop, AudioChannel channel = AudioChannel::Game);
    void Stop(VoiceId voice);
    void SetVolume(VoiceId voice, float volume);
    bool IsPlaying(VoiceId voice) const;

    // The frame's real time went by.
    void Advance(double realSeconds) { _backend->Advance(realSeconds); }

private:
    // Tells the backend which channels hold now.
    void ApplyHolds();

    AudioClipLibrary _clips;
    // After the clips: a backend may hold decoded copies of them until it goes.
    std::unique_ptr<AudioBackend> _backend;
    bool _paused = false;
    bool _muted = false;
};

} // namespace roomfall
