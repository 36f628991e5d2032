#pragma once

#include "platform/scene/ObjectRing.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

#include <glm/vec3.hpp>
#include <vector>

namespace roomfall {

class AudioSource;
class Behaviour;
class GameObject;
class ParticleEffect;
class Scene;

// The reusable objects of enemy and boss shots: copies of each bullet, impact and explosion
// template, and the sound objects that play a shot's launch. Each kind is a ring that hands out
// an idle object and makes one only while all of its kind are in use, so steady fighting makes no
// objects once the rings have grown to the most shots in flight at once. An object is in use while it is
// switched on: copies are made switched off, the shot switches its own on and off again when done.
class EnemyShotPools {
public:
    // An idle copy of `model`, switched off, placed as it was last left.
    GameObject& Copy(Scene& scene, const GameObject& model);
    // An idle sound object, switched off.
    AudioSource& Sound(Scene& scene);
    // Sends a pooled shot off as a fresh copy would go: switched on, with a trail that plays on
    // its own starting anew where the shot is, not where its last flight ended.
    static void SendOff(GameObject& shot);
    // Plays the sound of `model`'s audio source, if it has one, from a sound object at `at`, put
    // away `lifetime` seconds later.
    void PlaySound(Behaviour& host, const GameObject& model, glm::vec3 at, float lifetime);
    // A copy of the effect `model` at `at`, played from its start, every part of it, and put away
    // `lifetime` seconds later.
    GameObject& ShowEffect(Behaviour& host, const GameObject& model, glm::vec3 at, float lifetime);
    // Switches a pooled object off once `seconds` of scaled time have passed, its sound cut off as
    // the destruction of a one-shot object would.
    static Routine PutAwayLater(Behaviour& host, Ref<GameObject> effect, float seconds);
    // Destroys every pooled object; the shots of the room or the boss end with it.
    void DestroyAll(Scene& scene);

private:
    struct Copies {
        const GameObject* Model;
        ObjectRing<GameObject> Ring;
    };

    std::vector<Copies> _copies;
    ObjectRing<AudioSource> _sounds;
    // Kept between effects so that showing one allocates nothing once warm.
    std::vector<ParticleEffect*> _particles;
};

} // namespace roomfall
