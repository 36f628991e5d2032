#pragma once

#include "audio/AudioBackend.h"
#include "audio/AudioChannel.h"

#include <string_view>
#include <vector>

namespace roomfall {

class GlobalAudio;
struct AudioClip;

// One sound the game plays whenever something happens, kept from piling up: a new voice starts
// no sooner than `minInterval` real seconds after the last one, and no more than `maxVoices` of
// it sound at once, so a fast gun's stream of hits reads as a patter rather than a roar. A request
// that comes too soon, finds every voice still sounding or meets a held channel is dropped. The
// clip is looked up (synthesised) when the cue is made, and playing allocates nothing.
class AudioCue {
public:
    struct Limits {
        double MinInterval = 0.0;
        int MaxVoices = 1;
    };

    // Plays nothing.
    AudioCue() = default;
    AudioCue(GlobalAudio& audio, std::string_view clip, float volume, Limits limits, AudioChannel channel,
             bool loop = false);

    // True when a voice started. `realNow` is the real time in seconds.
    bool Play(double realNow);
    // Ends every voice of the cue.
    void Stop();
    // Whether any voice of the cue sounds (or holds, paused).
    bool IsPlaying() const;

private:
    GlobalAudio* _audio = nullptr;
    const AudioClip* _clip = nullptr;
    float _volume = 1.0f;
    Limits _limits;
    AudioChannel _channel = AudioChannel::Game;
    bool _loop = false;
    // One slot per voice the cue may sound at once; NoVoice in a slot never used.
    std::vector<VoiceId> _voices;
    bool _started = false;
    double _lastStart = 0.0;
};

} // namespace roomfall
