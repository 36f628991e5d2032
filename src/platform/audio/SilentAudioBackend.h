#pragma once

#include "audio/AudioBackend.h"

#include <optional>
#include <string>
#include <vector>

namespace roomfall {

// Plays nothing, but keeps the books a sound device would: which voices play, at what volume,
// and for how long, counting the real time it is told about (and none for the voices of a paused
// channel). Headless runs use it, and tests read from it what the game asked to hear.
class SilentAudioBackend final : public AudioBackend {
public:
    // One sound started, in the order they started.
    struct Start {
        std::string Clip;
        float Volume;
        bool Loop;
        VoiceId Voice;
        AudioChannel Channel;
    };

    VoiceId Play(const AudioClip& clip, float volume, bool loop, AudioChannel channel) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void Pause(AudioChannel channel) override { PausedFlag(channel) = true; }
    void Resume(AudioChannel channel) override { PausedFlag(channel) = false; }
    void Advance(double seconds) override;
    bool IsSilent() const override { return true; }

    const std::vector<Start>& Starts() const { return _starts; }
    std::size_t PlayingCount() const { return _voices.size(); }
    // The current volume of a playing voice.
    std::optional<float> VolumeOf(VoiceId voice) const;
    bool IsPaused(AudioChannel channel = AudioChannel::Game) const {
        return channel == AudioChannel::Game ? _gamePaused : _interfacePaused;
    }

private:
    struct Voice {
        VoiceId Id;
        double Remaining;
        float Volume;
        bool Loop;
        AudioChannel Channel;
    };

    bool& PausedFlag(AudioChannel channel) {
        return channel == AudioChannel::Game ? _gamePaused : _interfacePaused;
    }
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    std::vector<Voice> _voices;
    std::vector<Start> _starts;
    VoiceId _lastVoice = NoVoice;
    bool _gamePaused = false;
    bool _interfacePaused = false;
};

} // namespace roomfall
