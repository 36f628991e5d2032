#pragma once

#include "platform/scene/ObjectRing.h"

#include <vector>

namespace roomfall {

class AudioSource;
class GameObject;
class Scene;

// The reusable objects of one room's enemy shots: copies of each bullet and impact template, and
// the sound objects that play a shot's launch. Each kind is a ring that hands out an idle object
// and makes one only while all of its kind are in use, so steady fighting makes no objects once
// the rings have grown to the most shots in flight at once. An object is in use while it is
// switched on: copies are made switched off, the shot switches its own on and off again when done.
class EnemyShotPools {
public:
    // An idle copy of `model`, switched off, placed as it was last left.
    GameObject& Copy(Scene& scene, const GameObject& model);
    // An idle sound object, switched off.
    AudioSource& Sound(Scene& scene);
    // Destroys every pooled object; the room's shots end with it.
    void DestroyAll(Scene& scene);

private:
    struct Copies {
        const GameObject* Model;
        ObjectRing<GameObject> Ring;
    };

    std::vector<Copies> _copies;
    ObjectRing<AudioSource> _sounds;
};

} // namespace roomfall
