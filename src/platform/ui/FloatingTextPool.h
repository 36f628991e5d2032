#pragma once

#include "scene/Ref.h"
#include "time/Routine.h"

#include <cstddef>
#include <deque>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

namespace roomfall {

class Behaviour;
class GameObject;
class Scene;
class TextLabel;

// Labels that float up the screen from above an object in the world, from a pool made up front:
// the floating damage numbers of the enemies and the heal texts over the player. A label starts
// above the object (its height scaled by the object's world scale) where the main camera shows
// it, moves `speed` screen pixels per physics tick in a random direction, left or right and
// always upward, for `duration` seconds of scaled time, and goes back to the pool. Labels are
// taken in the order they came back; when every label is in use nothing is shown.
class FloatingTextPool {
public:
    // Makes `count` switched-off copies of `model` as the first children of `parent`, beneath
    // the rest of its UI.
    void Fill(Scene& scene, const TextLabel& model, GameObject& parent, int count);
    // Floats `text` up from above `target`, grown by `scaleModifier`, as a stepped routine of
    // `host`, which must own the pool. A label given `color` takes it and fades out toward
    // transparency, each tick blending the colour it has by the share of the time gone; without,
    // it keeps its own colour. Returns the label in flight, which keeps to this flight for
    // `duration` seconds and may take a new text meanwhile; empty when every label was in use.
    Ref<TextLabel> Show(Behaviour& host, GameObject& target, std::string text, std::optional<glm::vec4> color,
                        float speed, float duration, float scaleModifier);
    std::size_t IdleCount() const { return _idle.size(); }
    // Destroys every label of the pool, also those in flight.
    void DestroyAll(Scene& scene);

private:
    static Routine Rise(Behaviour& host, FloatingTextPool& pool, Ref<TextLabel> label, Ref<GameObject> target,
                        std::string text, std::optional<glm::vec4> color, float speed, float duration,
                        float scaleModifier);

    std::deque<Ref<TextLabel>> _idle;
    std::vector<Ref<TextLabel>> _all;
};

} // namespace roomfall
