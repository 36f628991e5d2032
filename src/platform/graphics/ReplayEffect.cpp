/*
 * Restarts a reusable effect object by toggling it and then playing its sound and particles,
 * either of which may be absent.
 */
#include "platform/graphics/ReplayEffect.h"

#include "platform/audio/AudioSource.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/scene/GameObject.h"

namespace roomfall {

void ReplayEffect(GameObject& effect) {
    effect.SetActive(false);
    effect.SetActive(true);
    if (auto* sound = effect.GetComponentInChildren<AudioSource>()) {
        sound->Play();
    }
    if (auto* particles = effect.GetComponentInChildren<ParticleEffect>()) {
        // Play adds its burst to particles that are still alive.
        particles->Play();
    }
}

} // namespace roomfall
