#pragma once

#include "graphics/Particle.h"
#include "scene/Behaviour.h"

#include <cstddef>
#include <cstdint>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

namespace roomfall {

class TypeBuilder;

// A burst of round particles for muzzle flashes, hits and explosions. Play releases `_count`
// particles at the object's world position, flying outward at `_speed` in all directions, or within
// `_spread` degrees of the object's forward direction (a cone, for flames and jets); each
// lives `_lifetime` seconds, pulled down by `_gravity`, fading and shrinking as it ages. A looping
// effect releases a new burst every lifetime until stopped, or every `_burstInterval` seconds when
// that is set, for a steady stream such as a flame.
//
// Particles move with the scene's scaled frame time, so they stand still while the game is
// paused and a run with no window plays them exactly as a window does. Their directions come from
// the effect's own generator, never from the game's random source, so effects cannot change the
// outcome of a seeded run.
class ParticleEffect final : public Behaviour {
public:
    static void Describe(TypeBuilder& type);

    void Play();
    // Removes every particle at once.
    void Stop();
    // From Play until the last particle of the last burst has died, or until Stop.
    bool IsPlaying() const { return _playing; }
    // Whether a new copy starts playing on its own.
    bool PlaysOnCreate() const { return _playOnCreate; }

    std::span<const Particle> Particles() const { return _particles; }
    glm::vec4 Color() const { return _color; }
    void SetColor(glm::vec4 color) { _color = color; }
    float Lifetime() const { return _lifetime; }
    // The colour and diameter of a particle at its age.
    glm::vec4 ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

protected:
    void OnEnterScene() override;
    void OnCreate() override;
    void OnTick() override;

private:
    void Emit();
    float NextUnit();
    float BurstPeriod() const;
    // How many bursts of a looping effect are alive at once, at most; 1 for a single burst.
    std::size_t BurstsAlive() const;
    // 1 for a newborn particle down to 0 at the end of its life.
    float LifeLeft(const Particle& particle) const;

    int _count = 16;
    glm::vec4 _color{1.0f, 0.8f, 0.3f, 1.0f};
    float _lifetime = 0.5f;
    float _speed = 4.0f;
    float _size = 0.2f;
    float _gravity = 0.0f;
    // Degrees from the forward direction; 180 is every direction.
    float _spread = 180.0f;
    bool _loop = false;
    // Seconds between the bursts of a looping effect; 0 is its lifetime.
    float _burstInterval = 0.0f;
    bool _playOnCreate = false;

    std::vector<Particle> _particles;
    bool _playing = false;
    float _sinceBurst = 0.0f;
    std::uint32_t _generator = 0x9E3779B9u;
};

} // namespace roomfall
