#pragma once

#include "audio/AudioChannel.h"

#include <cstdint>

namespace roomfall {

struct AudioClip;

// One playing sound, as a backend names it; NoVoice when nothing started.
using VoiceId = std::uint64_t;
inline constexpr VoiceId NoVoice = 0;

// What plays the game's sounds: a sound device, or nothing at all in headless runs and tests.
// Volumes are in [0, 1].
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts the clip from its beginning on `channel`; NoVoice when it cannot play (no free voice,
    // a file the device cannot decode).
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop, AudioChannel channel) = 0;
    // Ending or unknown voices are ignored by Stop and SetVolume.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // A paused voice is still playing; it goes on when resumed.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Holds or lets go on every voice of the channel, those started later included.
    virtual void Pause(AudioChannel channel) = 0;
    virtual void Resume(AudioChannel channel) = 0;
    // Real time went by; a backend that keeps no clock of its own ends the voices that ran out.
    virtual void Advance(double seconds) = 0;
    // True when nothing is heard: no device, or none wanted.
    virtual bool IsSilent() const = 0;
};

} // namespace roomfall
