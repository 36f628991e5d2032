/*
 * Limits how often and how many times at once one clip sounds. Play checks the interval, looks for
 * a slot whose voice is no longer playing, and only then starts a new one. The audio service and
 * the clip are held by pointer and must outlive the cue.
 */
#include "audio/AudioCue.h"

#include "audio/GlobalAudio.h"

#include <algorithm>

namespace roomfall {

// A MaxVoices below 1 still gives one slot.
AudioCue::AudioCue(GlobalAudio& audio, std::string_view clip, float volume, Limits limits,
                   AudioChannel channel, bool loop)
    : _audio(&audio), _clip(&audio.Clip(clip)), _volume(volume), _limits(limits), _channel(channel),
      _loop(loop), _voices(static_cast<std::size_t>(std::max(limits.MaxVoices, 1)), NoVoice) {
}

bool AudioCue::Play(double realNow) {
    // Without _started, a first request at 0.2 s with an interval of 0.5 s would be dropped,
    // measured against the initial _lastStart of 0.
    if (!_audio || (_started && realNow - _lastStart < _limits.MinInterval)) {
        return false;
    }
    auto free = std::find_if(_voices.begin(), _voices.end(),
                             [this](VoiceId voice) { return !_audio->IsPlaying(voice); });
    if (free == _voices.end()) {
        return false;
    }
    const VoiceId voice = _audio->Play(*_clip, _volume, _loop, _channel);
    if (voice == NoVoice) {
        return false;
    }
    *free = voice;
    _started = true;
    _lastStart = realNow;
    return true;
}

void AudioCue::Stop() {
    if (!_audio) {
        return;
    }
    for (VoiceId& voice : _voices) {
        _audio->Stop(voice);
        voice = NoVoice;
    }
}

bool AudioCue::IsPlaying() const {
    return _audio && std::any_of(_voices.begin(), _voices.end(),
                                 [this](VoiceId voice) { return _audio->IsPlaying(voice); });
}

} // namespace roomfall
