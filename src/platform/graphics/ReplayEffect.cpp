/*
 * Toggles the object first, so both Play calls come after it is active again; an effect that lacks
 * a sound or particles skips that step.
 */
#include "graphics/ReplayEffect.h"

#include "audio/AudioSource.h"
#include "graphics/ParticleEffect.h"
#include "scene/GameObject.h"

namespace roomfall {

void ReplayEffect(GameObject& effect) {
    effect.SetActive(false);
    effect.SetActive(true);
    if (auto* sound = effect.GetComponentInChildren<AudioSource>()) {
        sound->Play();
    }
    if (auto* particles = effect.GetComponentInChildren<ParticleEffect>()) {
        particles->Play();
    }
}

} // namespace roomfall
