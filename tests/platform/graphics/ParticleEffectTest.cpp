/*
 * Runs a particle effect inside a stepped scene and checks its bursts over time: how they start,
 * spread, fade, repeat and end. The fixture places one effect away from the origin, and the tests
 * play it, step frames and read its live particles. Settings are changed through the registry's
 * field descriptions, by name. Frames run at 40 a second, so the expected counts follow from a
 * lifetime of half a second.
 */
#include "platform/graphics/ParticleEffect.h"

#include "platform/graphics/GraphicsComponents.h"
#include "platform/scene/SceneFixture.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace roomfall {
namespace {

class ParticleEffectFixture : public SceneFixture {
protected:
    ParticleEffectFixture() {
        RegisterGraphicsComponents(Registry());
        GameObject& object = GetScene().CreateObject("Explosion");
        object.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
        _effect = &object.AddComponent<ParticleEffect>();
        // One frame passes after the component is added, so every test starts with an effect the
        // scene has already stepped.
        StepFrames(1);
    }

    ParticleEffect& Effect() { return *_effect; }
    // Returns a reference into the effect, so assigning to it changes the setting in place.
    // Neither lookup is checked: the name must be a registered field, and T must be its type.
    template <class T> T& Field(std::string_view name) {
        return Registry().Find("ParticleEffect")->FindField(name)->Of<T>(Effect());
    }

private:
    // Not owned; the component belongs to the scene's object.
    ParticleEffect* _effect = nullptr;
};

TEST_F(ParticleEffectFixture, ABurstFliesOutwardAndEndsWithItsLifetime) {
    Effect().Play();
    ASSERT_TRUE(Effect().IsPlaying());
    ASSERT_EQ(Effect().Particles().size(), 16u);
    for (const Particle& particle : Effect().Particles()) {
        EXPECT_EQ(particle.Position, glm::vec3(1.0f, 2.0f, 3.0f));
    }

    // A quarter of a second, half the lifetime: particles have moved and begun to fade, but none
    // has ended.
    StepFrames(10);
    for (const Particle& particle : Effect().Particles()) {
        EXPECT_GT(glm::distance(particle.Position, glm::vec3(1.0f, 2.0f, 3.0f)), 0.0f);
        EXPECT_LT(Effect().ColorOf(particle).a, 1.0f);
    }
    // Half a second of lifetime is 20 frames at 40 frames a second.
    StepFrames(11);
    EXPECT_TRUE(Effect().Particles().empty());
    EXPECT_FALSE(Effect().IsPlaying());
}

TEST_F(ParticleEffectFixture, ASpreadKeepsTheBurstWithinItsConeAroundTheFacing) {
    // Turned to face +x; a burst of every direction has particles flying against it.
    Effect().GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    const glm::vec3 facing = Effect().GetTransform().Forward();
    auto widest = [&] {
        float degrees = 0.0f;
        for (const Particle& particle : Effect().Particles()) {
            const float cosine = glm::dot(glm::normalize(particle.Velocity), facing);
            // Rounding can push the cosine just past 1, where acos gives NaN; std::max would then
            // silently drop that particle.
            degrees = std::max(degrees, glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f))));
        }
        return degrees;
    };
    Effect().Play();
    EXPECT_GT(widest(), 90.0f);

    // Stop removes the first burst, so the second measurement sees only particles launched with
    // the new spread.
    Effect().Stop();
    Field<float>("_spread") = 20.0f;
    Effect().Play();
    EXPECT_LE(widest(), 20.0f + 1e-3f);
}

TEST_F(ParticleEffectFixture, ParticlesStandStillWhileTheGameIsPaused) {
    Effect().Play();
    StepFrames(2);
    // Copied, not referenced, so it still holds the old position after the steps.
    const glm::vec3 before = Effect().Particles().front().Position;
    GetScene().GetTime().SetTimeScale(0.0f);
    // A full second of frames, twice the lifetime, so particles that aged while paused would be
    // gone.
    StepFrames(40);
    EXPECT_EQ(Effect().Particles().front().Position, before);
    EXPECT_TRUE(Effect().IsPlaying());
}

TEST_F(ParticleEffectFixture, ALoopingEffectBurstsAgainUntilStopped) {
    Registry().Find("ParticleEffect")->FindField("_loop")->Of<bool>(Effect()) = true;
    Effect().Play();
    // 1.75 s is past three lifetimes, so the particles found now come from later bursts.
    StepFrames(70);
    EXPECT_TRUE(Effect().IsPlaying());
    EXPECT_FALSE(Effect().Particles().empty());
    Effect().Stop();
    EXPECT_TRUE(Effect().Particles().empty());
    EXPECT_FALSE(Effect().IsPlaying());
}

TEST_F(ParticleEffectFixture, ALoopingEffectWithAnIntervalBurstsThatOftenForAStream) {
    // 19 frames are 0.475 s, short of the half second a particle lives.
    struct Case {
        float Interval;
        std::size_t Particles;
    };
    // With no interval the second burst has not come by 0.475 s, leaving 16. With 0.1 s, bursts at
    // 0, 0.1, 0.2, 0.3 and 0.4 s are all alive: 5 * 16 = 80.
    for (const Case& loop : {Case{0.0f, 16u}, Case{0.1f, 80u}}) {
        SCOPED_TRACE(loop.Interval);
        Field<bool>("_loop") = true;
        Field<float>("_burstInterval") = loop.Interval;
        Effect().Play();
        StepFrames(19);
        EXPECT_EQ(Effect().Particles().size(), loop.Particles);
        Effect().Stop();
    }
}

TEST_F(ParticleEffectFixture, BurstsLeaveTheGamesRandomSequenceAlone) {
    // Must have the same seed as the scene's generator; equal next draws then show that the burst
    // took none.
    Random untouched(1);
    Effect().Play();
    StepFrames(5);
    EXPECT_EQ(GetScene().Services().Rng.Range(0, 1 << 30), untouched.Range(0, 1 << 30));
}

} // namespace
} // namespace roomfall
