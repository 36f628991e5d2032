#pragma once

#include "scene/Behaviour.h"
#include "scene/Ref.h"

#include <vector>

namespace roomfall {

class GameObject;
class MeshRenderer;
class TypeBuilder;

// A short white flash over an object's look, as a hit shows on a body: Play lifts every opaque
// mesh of the object and its children (see-through ones, such as a slow ring, keep their colour)
// to `_strength` of the way toward white and lets it fade back over `_seconds` of scaled time. A
// new Play starts the flash again at full strength. Between flashes the behaviour is switched
// off, so a crowd of bodies at rest costs no ticks; switching it or its object off ends a flash
// at once. A flash given `_parts` lights only the meshes under those objects, so a body that also
// carries scenery (a boss with the wall blocks of its arena) flashes its own look alone.
class HitFlash final : public Behaviour {
public:
    static void Describe(TypeBuilder& type);

    void Play();
    bool IsPlaying() const { return _left > 0.0f; }
    float Seconds() const { return _seconds; }

protected:
    void OnEnterScene() override;
    void OnCreate() override;
    void OnTick() override;
    void OnDisable() override;

private:
    void Show(float flash);

    float _seconds = 0.08f;
    float _strength = 0.85f;
    // The objects whose meshes make the look; empty for the object's whole tree.
    std::vector<Ref<GameObject>> _parts;

    // The meshes of the look, found once when the object joins the scene.
    std::vector<Ref<MeshRenderer>> _look;
    float _left = 0.0f;
};

} // namespace roomfall
