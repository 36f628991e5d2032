/*
 * Plays an object's own clip and its one-shots through the scene's audio service, keeping their
 * voice ids so that SetVolume and Stop can reach them. The own clip has a single voice, replaced
 * at each Play, while one-shots gather in a list. The looked-up clip is cached by OwnClip until
 * SetClip drops it.
 */
#include "audio/AudioSource.h"

#include "audio/GlobalAudio.h"
#include "scene/ComponentRegistry.h"
#include "scene/Scene.h"

#include <algorithm>

namespace roomfall {

void AudioSource::Describe(TypeBuilder& type) {
    type.Field("_clip", &AudioSource::_clip)
        .Field("_volume", &AudioSource::_volume)
        .Field("_loop", &AudioSource::_loop)
        .Field("_playOnStart", &AudioSource::_playOnStart)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("SetVolume", &AudioSource::SetVolume);
}

void AudioSource::SetClip(std::string clip) {
    _clip = std::move(clip);
    // The cached pointer belongs to the old name; left in place, it would make OwnClip return the
    // old clip.
    _ownClip = nullptr;
    PrepareClip();
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    // Returning before Audio() lets the volume be set on a source that is not in a scene yet.
    if (_voice == NoVoice && _oneShots.empty()) {
        return;
    }
    GlobalAudio& audio = Audio();
    audio.SetVolume(_voice, _volume);
    for (const OneShot& oneShot : _oneShots) {
        // At volume 0.5, a one-shot with scale 0.4 gets 0.2.
        audio.SetVolume(oneShot.Voice, _volume * oneShot.VolumeScale);
    }
}

void AudioSource::Play() {
    if (!CanPlay() || _clip.empty()) {
        return;
    }
    GlobalAudio& audio = Audio();
    audio.Stop(_voice);
    _voice = audio.Play(OwnClip(), _volume, _loop);
}

void AudioSource::PlayOneShot(std::string_view clip, float volumeScale) {
    if (!CanPlay() || clip.empty()) {
        return;
    }
    GlobalAudio& audio = Audio();
    // One-shots that have run out are dropped here, or the list would grow with every shot.
    std::erase_if(_oneShots, [&](const OneShot& oneShot) { return !audio.IsPlaying(oneShot.Voice); });
    const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
    const VoiceId voice = audio.Play(audio.Clip(clip), _volume * scale, false);
    if (voice != NoVoice) {
        // The scale is stored without the source's volume, so that SetVolume can work out the
        // product afresh.
        _oneShots.push_back({voice, scale});
    }
}

void AudioSource::Stop() {
    // OnDestroy also comes through here, and a source with no voices needs no audio service to
    // stop.
    if (_voice == NoVoice && _oneShots.empty()) {
        return;
    }
    GlobalAudio& audio = Audio();
    audio.Stop(_voice);
    _voice = NoVoice;
    for (const OneShot& oneShot : _oneShots) {
        audio.Stop(oneShot.Voice);
    }
    _oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    return _voice != NoVoice && Audio().IsPlaying(_voice);
}

void AudioSource::OnEnterScene() {
    PrepareClip();
}

void AudioSource::OnCreate() {
    if (_clip.empty()) {
        return;
    }
    if (_playOnStart) {
        Play();
    }
}

void AudioSource::OnDestroy() {
    Stop();
}

bool AudioSource::CanPlay() const {
    return Owner().GetScene() && IsActiveAndEnabled();
}

GlobalAudio& AudioSource::Audio() const {
    return GetScene().Services().Audio;
}

void AudioSource::PrepareClip() {
    // The name and the scene can arrive in either order; SetClip and OnEnterScene both call this,
    // and the later one does the lookup.
    if (!_clip.empty() && InScene()) {
        OwnClip();
    }
}

const AudioClip& AudioSource::OwnClip() {
    if (!_ownClip) {
        _ownClip = &Audio().Clip(_clip);
    }
    return *_ownClip;
}

} // namespace roomfall
