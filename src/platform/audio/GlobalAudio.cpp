/*
 * Passes sound requests on to a replaceable backend and keeps two flags that can hold them back. A
 * changed flag is pushed to the backend for both channels, and Play tests the same rule, so voices
 * already playing and new requests follow one decision.
 */
#include "audio/GlobalAudio.h"

#include "audio/SilentAudioBackend.h"

#include <algorithm>

namespace roomfall {

GlobalAudio::GlobalAudio() : GlobalAudio(AudioClipLibrary()) {
}

GlobalAudio::GlobalAudio(AudioClipLibrary clips)
    : _clips(std::move(clips)), _backend(std::make_unique<SilentAudioBackend>()) {
}

GlobalAudio::~GlobalAudio() = default;

void GlobalAudio::SetPaused(bool paused) {
    if (paused != _paused) {
        _paused = paused;
        ApplyHolds();
    }
}

void GlobalAudio::SetMuted(bool muted) {
    if (muted != _muted) {
        _muted = muted;
        ApplyHolds();
    }
}

bool GlobalAudio::IsHeld(AudioChannel channel) const {
    return _muted || (channel == AudioChannel::Game && _paused);
}

// Sends the whole state, not just the change, because the flags overlap: unmuting while paused
// resumes Interface but pauses Game again.
void GlobalAudio::ApplyHolds() {
    for (AudioChannel channel : {AudioChannel::Game, AudioChannel::Interface}) {
        if (IsHeld(channel)) {
            _backend->Pause(channel);
        } else {
            _backend->Resume(channel);
        }
    }
}

void GlobalAudio::UseBackend(std::unique_ptr<AudioBackend> backend) {
    _backend = std::move(backend);
    // The flags may have been set before the swap, so the new backend must be told of them.
    ApplyHolds();
}

VoiceId GlobalAudio::Play(const AudioClip& clip, float volume, bool loop, AudioChannel channel) {
    if (IsHeld(channel)) {
        // Callers may keep this id: Stop and SetVolume ignore it, and IsPlaying answers false.
        return NoVoice;
    }
    return _backend->Play(clip, std::clamp(volume, 0.0f, 1.0f), loop, channel);
}

void GlobalAudio::Stop(VoiceId voice) {
    if (voice != NoVoice) {
        _backend->Stop(voice);
    }
}

void GlobalAudio::SetVolume(VoiceId voice, float volume) {
    if (voice != NoVoice) {
        _backend->SetVolume(voice, std::clamp(volume, 0.0f, 1.0f));
    }
}

bool GlobalAudio::IsPlaying(VoiceId voice) const {
    return voice != NoVoice && _backend->IsPlaying(voice);
}

} // namespace roomfall
