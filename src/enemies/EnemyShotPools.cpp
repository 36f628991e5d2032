/*
 * Keeps one ring of copies per template, found by the template's address, plus one ring of sounds.
 * Each request passes its ring a maker, run when the ring has no idle object.
 */
#include "enemies/EnemyShotPools.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace roomfall {

GameObject& EnemyShotPools::Copy(Scene& scene, const GameObject& model) {
    auto found = std::find_if(_copies.begin(), _copies.end(),
                              [&model](const Copies& copies) { return copies.Model == &model; });
    if (found == _copies.end()) {
        // The first request for a template starts its ring empty; the copy itself is made below.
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
        // Keeps the source silent until told to play, whatever switches the object on.
        source.SetPlayOnStart(false);
        return source;
    });
}

void EnemyShotPools::DestroyAll(Scene& scene) {
    for (Copies& copies : _copies) {
        copies.Ring.DestroyAll(scene);
    }
    _copies.clear();
    _sounds.DestroyAll(scene);
}

} // namespace roomfall
