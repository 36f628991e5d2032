#pragma once

#include "scene/Behaviour.h"

#include <glm/vec3.hpp>

namespace roomfall {

class GameObject;
class MeshRenderer;
class TypeBuilder;

// The way a look leaves the screen with a pop instead of vanishing from one frame to the next:
// once its object is switched on, it swells to `_swell` times its size in the first quarter of
// `_seconds` (scaled time) and shrinks to nothing by their end, glowing white at the start and
// fading to its own colours as it goes. Then the meshes below it are switched off, while the
// object itself stays on for whatever else it plays, such as a burst of particles.
//
// TakeLook gives it the look to pop: the meshes of a body that leaves play all at once, moved
// under this object where they stand.
class PopOut final : public Behaviour {
public:
    static void Describe(TypeBuilder& type);

    // Moves every active child of `body` that draws a mesh under this object, keeping where it
    // stands in the world, so that it pops with this object instead of going with the body.
    void TakeLook(GameObject& body);
    // From the object's switching on until the look has shrunk away.
    bool IsPlaying() const { return _playing; }
    float Seconds() const { return _seconds; }
    // The object's size as a share of its own at `progress` (0 to 1) through the pop.
    float ScaleAt(float progress) const;

protected:
    void OnEnterScene() override;
    void OnEnable() override;
    void OnTick() override;

private:
    void Show(float progress);

    float _seconds = 0.3f;
    float _swell = 1.3f;
    float _whiten = 0.9f;

    glm::vec3 _scale{1.0f};
    float _elapsed = 0.0f;
    bool _playing = false;
};

} // namespace roomfall
