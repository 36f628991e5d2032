#pragma once

#include "audio/AudioBackend.h"
#include "scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace roomfall {

class GlobalAudio;
class TypeBuilder;
struct AudioClip;

// Plays sounds on its object through the scene's audio service: its own clip, once or looping,
// started by Play or on creation, and any number of one-shots beside it. Only an active, enabled
// source in a scene plays; destroying it ends all its sounds. Volumes are in [0, 1].
class AudioSource : public Component {
public:
    static void Describe(TypeBuilder& type);

    const std::string& Clip() const { return _clip; }
    // Takes effect at the next Play; a sound already playing goes on.
    void SetClip(std::string clip);
    float Volume() const { return _volume; }
    // Also changes the sounds playing: the own clip, and the one-shots in proportion.
    void SetVolume(float volume);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool PlayOnStart() const { return _playOnStart; }
    void SetPlayOnStart(bool playOnStart) { _playOnStart = playOnStart; }

    // Plays the own clip from its beginning, cutting off the one it played before. Nothing with
    // no clip set.
    void Play();
    // Plays a clip once at `volumeScale` × the source's volume, leaving the own clip alone.
    void PlayOneShot(std::string_view clip, float volumeScale = 1.0f);
    // Ends the own clip and every one-shot.
    void Stop();
    // Whether the own clip plays (a paused sound still does); one-shots do not count.
    bool IsPlaying() const;

protected:
    // Plays at once when set to play on start; otherwise makes the clip ready.
    void OnEnterScene() override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceId Voice;
        float VolumeScale;
    };

    bool CanPlay() const;
    GlobalAudio& Audio() const;
    // Looks the clip up as soon as the source is in a scene, so that a pooled source's first
    // play, often in the middle of a fight, finds it read or synthesised already.
    void PrepareClip();
    const AudioClip& OwnClip();

    std::string _clip;
    float _volume = 1.0f;
    bool _loop = false;
    bool _playOnStart = true;
    // The clip looked up for `_clip`; kept by the audio service for its lifetime.
    const AudioClip* _ownClip = nullptr;
    VoiceId _voice = NoVoice;
    std::vector<OneShot> _oneShots;
};

} // namespace roomfall
