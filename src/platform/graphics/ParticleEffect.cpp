#include "graphics/ParticleEffect.h"

#include "scene/ComponentRegistry.h"
#include "scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <numbers>

namespace roomfall {

// A burst holds at most a thousand particles, each living at most a minute.
void ParticleEffect::Describe(TypeBuilder& type) {
    type.Field("_count", &ParticleEffect::_count)
        .Within(0, 1000)
        .Field("_color", &ParticleEffect::_color)
        .Field("_lifetime", &ParticleEffect::_lifetime)
        .Within(0, 60)
        .Field("_speed", &ParticleEffect::_speed)
        .Field("_size", &ParticleEffect::_size)
        .Field("_gravity", &ParticleEffect::_gravity)
        .Field("_spread", &ParticleEffect::_spread)
        .Within(0, 180)
        .Field("_loop", &ParticleEffect::_loop)
        .Field("_burstInterval", &ParticleEffect::_burstInterval)
        .Within(0, 60)
        .Field("_playOnCreate", &ParticleEffect::_playOnCreate)
        .Method("Play", &ParticleEffect::Play)
        .Method("Stop", &ParticleEffect::Stop);
}

void ParticleEffect::OnEnterScene() {
    // Room for a burst from the start, so that the first one during play allocates nothing.
    _particles.reserve(static_cast<std::size_t>(std::max(_count, 0)) * BurstsAlive());
}

void ParticleEffect::OnCreate() {
    if (_playOnCreate) {
        Play();
    }
}

void ParticleEffect::Play() {
    _playing = true;
    _sinceBurst = 0.0f;
    Emit();
}

void ParticleEffect::Stop() {
    _playing = false;
    _particles.clear();
}

void ParticleEffect::OnTick() {
    if (!_playing) {
        return;
    }
    const float delta = GetScene().GetTime().DeltaTime();
    for (Particle& particle : _particles) {
        particle.Age += delta;
        particle.Velocity.y -= _gravity * delta;
        particle.Position += particle.Velocity * delta;
    }
    std::erase_if(_particles, [&](const Particle& particle) { return particle.Age >= _lifetime; });
    _sinceBurst += delta;
    if (_loop && _sinceBurst >= BurstPeriod()) {
        _sinceBurst = 0.0f;
        Emit();
    }
    _playing = _loop || !_particles.empty();
}

void ParticleEffect::Emit() {
    const glm::vec3 origin = GetTransform().Position();
    const glm::quat facing = GetTransform().Rotation();
    // Heights are drawn from the cap of the sphere within the spread around the facing; a spread
    // of 180 degrees is the whole sphere.
    const float lowest = std::cos(glm::radians(_spread));
    // Room for the whole burst at once: an effect used again keeps its room and allocates nothing.
    _particles.reserve(_particles.size() + static_cast<std::size_t>(std::max(_count, 0)));
    for (int index = 0; index < _count; ++index) {
        // A uniform direction on the sphere, or on its cap: height and angle around it both
        // uniform.
        const float height =
            _spread >= 180.0f ? NextUnit() * 2.0f - 1.0f : lowest + NextUnit() * (1.0f - lowest);
        const float angle = NextUnit() * 2.0f * std::numbers::pi_v<float>;
        const float ring = std::sqrt(std::max(0.0f, 1.0f - height * height));
        const glm::vec3 direction =
            _spread >= 180.0f ? glm::vec3(ring * std::cos(angle), height, ring * std::sin(angle))
                              : facing * glm::vec3(ring * std::cos(angle), ring * std::sin(angle), height);
        // Speeds vary a little so a burst does not fly as one thin shell.
        const float speed = _speed * (0.5f + 0.5f * NextUnit());
        _particles.push_back({origin, direction * speed, 0.0f});
    }
}

float ParticleEffect::BurstPeriod() const {
    return _burstInterval > 0.0f ? _burstInterval : _lifetime;
}

std::size_t ParticleEffect::BurstsAlive() const {
    const float period = BurstPeriod();
    return _loop && period > 0.0f ? static_cast<std::size_t>(std::ceil(_lifetime / period)) + 1 : 1;
}

float ParticleEffect::NextUnit() {
    // xorshift32: small, fast and the same on every machine.
    _generator ^= _generator << 13;
    _generator ^= _generator >> 17;
    _generator ^= _generator << 5;
    return static_cast<float>(_generator >> 8) / static_cast<float>(1u << 24);
}

float ParticleEffect::LifeLeft(const Particle& particle) const {
    return _lifetime > 0.0f ? std::clamp(1.0f - particle.Age / _lifetime, 0.0f, 1.0f) : 0.0f;
}

glm::vec4 ParticleEffect::ColorOf(const Particle& particle) const {
    return {_color.r, _color.g, _color.b, _color.a * LifeLeft(particle)};
}

float ParticleEffect::SizeOf(const Particle& particle) const {
    return _size * (0.4f + 0.6f * LifeLeft(particle));
}

} // namespace roomfall
