/*
 * Stands between the audio sources and the backend: it clamps volumes, keeps NoVoice from reaching
 * the backend and refuses new sounds while paused.
 */
#include "platform/audio/GlobalAudio.h"

#include "platform/audio/SilentAudioBackend.h"

#include <algorithm>

namespace roomfall {

GlobalAudio::GlobalAudio() : GlobalAudio(AudioClipLibrary()) {
}

// Starting with a silent backend means there is one to call before UseBackend is ever used.
GlobalAudio::GlobalAudio(AudioClipLibrary clips)
    : _clips(std::move(clips)), _backend(std::make_unique<SilentAudioBackend>()) {
}

GlobalAudio::~GlobalAudio() = default;

void GlobalAudio::SetPaused(bool paused) {
    // Only a real change is passed on, so repeated calls do not pause or resume the backend twice.
    if (paused == _paused) {
        return;
    }
    _paused = paused;
    if (paused) {
        _backend->PauseAll();
    } else {
        _backend->ResumeAll();
    }
}

void GlobalAudio::UseBackend(std::unique_ptr<AudioBackend> backend) {
    _backend = std::move(backend);
    // The new backend has not been told of a pause already in force.
    if (_paused) {
        _backend->PauseAll();
    }
}

VoiceId GlobalAudio::Play(const AudioClip& clip, float volume, bool loop) {
    if (_paused) {
        return NoVoice;
    }
    return _backend->Play(clip, std::clamp(volume, 0.0f, 1.0f), loop);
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
