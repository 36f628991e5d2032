/*
 * Models playback as a list of voices with seconds left: Play adds one, Advance counts it down,
 * and Stop or running out removes it. Each start is also logged in a second list, which keeps its
 * entry after the voice ends.
 */
#include "audio/SilentAudioBackend.h"

#include "audio/AudioClip.h"

#include <algorithm>

namespace roomfall {

VoiceId SilentAudioBackend::Play(const AudioClip& clip, float volume, bool loop, AudioChannel channel) {
    // Raised before use, so the first id already differs from NoVoice.
    const VoiceId voice = ++_lastVoice;
    _voices.push_back({voice, clip.Duration, volume, loop, channel});
    _starts.push_back({clip.Name, volume, loop, voice, channel});
    return voice;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    std::erase_if(_voices, [voice](const Voice& playing) { return playing.Id == voice; });
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* playing = Find(voice)) {
        playing->Volume = volume;
    }
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    return Find(voice) != nullptr;
}

void SilentAudioBackend::Advance(double seconds) {
    for (Voice& voice : _voices) {
        if (!IsPaused(voice.Channel)) {
            // Looping voices count down below zero too, but the erase below spares them.
            voice.Remaining -= seconds;
        }
    }
    // A hair of tolerance, so that a clip of exactly n frames ends on the nth frame.
    std::erase_if(_voices, [](const Voice& voice) { return !voice.Loop && voice.Remaining <= 1e-9; });
}

std::optional<float> SilentAudioBackend::VolumeOf(VoiceId voice) const {
    if (const Voice* playing = Find(voice)) {
        return playing->Volume;
    }
    return std::nullopt;
}

SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) {
    auto found =
        std::find_if(_voices.begin(), _voices.end(), [voice](const Voice& v) { return v.Id == voice; });
    // Points into _voices, so it is good only until that list next changes.
    return found == _voices.end() ? nullptr : &*found;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
    return const_cast<SilentAudioBackend*>(this)->Find(voice);
}

} // namespace roomfall
