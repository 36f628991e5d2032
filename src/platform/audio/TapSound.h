#pragma once

#include "audio/AudioCue.h"
#include "scene/Component.h"

#include <string>

namespace roomfall {

class Scene;
class TypeBuilder;

// The click every button gives when pressed, by a finger or by name. One on any object of the
// scene serves all its buttons; it plays on the interface channel, so taps are heard while the
// game's sounds are paused (an upgrade offer, the end screen) and not while the game is muted.
class TapSound final : public Component {
public:
    // Taps closer together than this sound as one.
    static constexpr double MinInterval = 0.03;
    static constexpr int MaxVoices = 2;

    static void Describe(TypeBuilder& type);

    // Plays the tap of the scene's tap sound; nothing in a scene without one.
    static void PlayIn(Scene& scene);

protected:
    void OnCreate() override;

private:
    std::string _clip = "UiTap";
    float _volume = 0.35f;
    AudioCue _cue;
};

} // namespace roomfall
