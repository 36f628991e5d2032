#pragma once

#include "audio/AudioBackend.h"
#include "audio/SilentAudioBackend.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace roomfall {

// Plays the game's sounds on the sound device through SDL2_mixer: each voice on a free mixer
// channel, the pause of a sound channel as a pause of the mixer channels its voices play on. Clips are
// decoded once, the first time they play, and told apart by name, so one backend serves one clip library.
// When the device cannot be opened (no sound card, no audio driver) nothing fails: the backend keeps the
// books of a silent one and reports IsSilent. A driver that lists no output device is not even opened, so a
// machine without sound stays quiet on standard error too. One device backend at a time: SDL2_mixer has one
// device.
class SdlAudioBackend final : public AudioBackend {
public:
    static constexpr int Channels = 32;

    // Opens the default device of the driver SDL picks (SDL_AUDIODRIVER names it: "dummy" for
    // tests), unless that driver lists no output device.
    SdlAudioBackend();
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;
    ~SdlAudioBackend() override;

    VoiceId Play(const AudioClip& clip, float volume, bool loop, AudioChannel channel) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void Pause(AudioChannel channel) override;
    void Resume(AudioChannel channel) override;
    void Advance(double seconds) override;
    bool IsSilent() const override { return !_open; }

    // Why the device did not open; empty when it did.
    const std::string& OpenError() const { return _openError; }

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    // The decoded clip; null when the device cannot decode it.
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    // The channel a voice plays on, while it still does; -1 otherwise.
    int ChannelOf(VoiceId voice) const;
    bool& PausedFlag(AudioChannel channel) {
        return channel == AudioChannel::Game ? _gamePaused : _interfacePaused;
    }
    // Pauses or resumes the mixer channels that play voices of `channel`.
    void SetMixerPaused(AudioChannel channel, bool paused);

    bool _subsystemStarted = false;
    bool _open = false;
    std::string _openError;
    SilentAudioBackend _silent;
    std::map<std::string, Chunk, std::less<>> _chunks;
    // The voice each mixer channel was last given, and the sound channel of that voice.
    std::vector<VoiceId> _channelVoices;
    std::vector<AudioChannel> _channelKinds;
    bool _gamePaused = false;
    bool _interfacePaused = false;
    VoiceId _lastSerial = 0;
};

} // namespace roomfall
