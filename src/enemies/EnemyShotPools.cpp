/*
 * Lends out reusable objects for shots, their sounds and their effects. Copy and Sound take an
 * idle object from a ring, creating it switched off when none is free, and the caller switches it
 * on. PlaySound and ShowEffect do the whole round themselves: they place the object, start it and
 * leave a PutAwayLater routine to switch it off, which makes it idle again. Since being active is
 * what marks an object as taken, one that is never switched off is never reused.
 */
#include "enemies/EnemyShotPools.h"

#include "platform/audio/AudioSource.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/graphics/ReplayEffect.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cstddef>

namespace roomfall {

// Rings are keyed by the template's address, so two templates that look alike still get separate
// rings, and a first request for a template adds an empty ring for it.
GameObject& EnemyShotPools::Copy(Scene& scene, const GameObject& model) {
    auto found = std::find_if(_copies.begin(), _copies.end(),
                              [&model](const Copies& copies) { return copies.Model == &model; });
    if (found == _copies.end()) {
        found = _copies.insert(_copies.end(), Copies{&model, {}});
    }
    return found->Ring.NextIdle([&]() -> GameObject& {
        GameObject& copy = scene.Instantiate(model);
        copy.SetActive(false);
        return copy;
    });
}

AudioSource& EnemyShotPools::Sound(Scene& scene) {
    return _sounds.NextIdle([&]() -> AudioSource& {
        GameObject& object = scene.CreateObject("ShotSound");
        object.SetActive(false);
        auto& source = object.AddComponent<AudioSource>();
        source.SetPlayOnStart(false);
        return source;
    });
}

void EnemyShotPools::SendOff(GameObject& shot) {
    shot.SetActive(true);
    // A trail that does not play on creation is left alone, as it would be in a fresh copy.
    if (auto* trail = shot.GetComponentInChildren<ParticleEffect>(); trail && trail->PlaysOnCreate()) {
        trail->Stop();
        trail->Play();
    }
}

void EnemyShotPools::PlaySound(Behaviour& host, const GameObject& model, glm::vec3 at, float lifetime) {
    const AudioSource* sound = model.GetComponent<AudioSource>();
    if (!sound) {
        return;
    }
    AudioSource& source = Sound(host.GetScene());
    GameObject& object = source.Owner();
    object.GetTransform().SetPosition(at);
    object.SetActive(true);
    // Clip and volume are set on every use because the sound objects are shared by all templates
    // and still carry the settings of their last one.
    source.SetClip(sound->Clip());
    source.SetVolume(sound->Volume());
    source.Play();
    host.StartRoutine(PutAwayLater(host, object, lifetime));
}

// The returned effect still belongs to the pool and is switched off after `lifetime`, so a caller
// must not destroy it or count on it for longer.
GameObject& EnemyShotPools::ShowEffect(Behaviour& host, const GameObject& model, glm::vec3 at,
                                       float lifetime) {
    GameObject& effect = Copy(host.GetScene(), model);
    effect.GetTransform().SetPosition(at);
    ReplayEffect(effect);
    // The parts past the first (an explosion's smoke) start anew too, as they do in a fresh copy.
    _particles.clear();
    effect.GetComponentsInChildren(_particles);
    for (std::size_t part = 1; part < _particles.size(); ++part) {
        _particles[part]->Play();
    }
    host.StartRoutine(PutAwayLater(host, effect, lifetime));
    return effect;
}

Routine EnemyShotPools::PutAwayLater(Behaviour& host, Ref<GameObject> effect, float seconds) {
    (void)host;
    co_await Seconds{seconds};
    // The object may have been destroyed during the wait, for instance by DestroyAll, so the
    // reference is tested again before use.
    if (effect) {
        if (auto* sound = effect->GetComponentInChildren<AudioSource>()) {
            sound->Stop();
        }
        effect->SetActive(false);
    }
}

void EnemyShotPools::DestroyAll(Scene& scene) {
    for (Copies& copies : _copies) {
        copies.Ring.DestroyAll(scene);
    }
    // Drops the template addresses along with the rings, so a later Copy starts from nothing.
    _copies.clear();
    _sounds.DestroyAll(scene);
}

} // namespace roomfall
