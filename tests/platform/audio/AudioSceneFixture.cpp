/*
 * Builds a scene that plays into a silent backend owned by the audio service, while the fixture
 * keeps a reference for tests to read.
 */
#include "platform/audio/AudioSceneFixture.h"

#include <memory>

namespace roomfall {
namespace {

SilentAudioBackend& InstallSilentBackend(GlobalAudio& audio) {
    auto backend = std::make_unique<SilentAudioBackend>();
    SilentAudioBackend& installed = *backend;
    audio.UseBackend(std::move(backend));
    return installed;
}

} // namespace

AudioSceneFixture::AudioSceneFixture() : _backend(InstallSilentBackend(Audio())) {
    Registry().Register<AudioSource>("AudioSource");
}

void AudioSceneFixture::StepFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        // One scene frame, then its share of audio time: passing the whole count down would run
        // the scene ahead of the sounds.
        SceneFixture::StepFrames(1);
        Audio().Advance(FrameDelta);
    }
}

AudioSource& AudioSceneFixture::AddSource(const std::string& clip, float volume, bool playOnStart,
                                          bool loop) {
    auto source = std::make_unique<AudioSource>();
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetPlayOnStart(playOnStart);
    source->SetLoop(loop);
    // Taken before the move, which leaves the unique pointer empty.
    AudioSource& added = *source;
    GetScene().CreateObject("Source " + clip).AttachComponent(std::move(source));
    return added;
}

} // namespace roomfall
