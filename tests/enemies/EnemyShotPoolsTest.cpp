/*
 * Checks that the enemy shot pools hand an idle effect copy out again and restart it whole at its
 * new place. The fixture builds an inactive two-part model and a host object. The single test
 * shows the effect, waits until it is put away and then shows it elsewhere.
 */
#include "enemies/EnemyShotPools.h"

#include "platform/graphics/GraphicsComponents.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/scene/SceneFixture.h"

#include <gtest/gtest.h>

namespace roomfall {
namespace {

class EffectHost : public Behaviour {};

// An explosion model of two parts, a burst and a smoke under it, and a behaviour to host the
// routines that put effects away.
class EnemyShotPoolsTest : public SceneFixture {
protected:
    EnemyShotPoolsTest() {
        RegisterGraphicsComponents(Registry());
        _model.AddComponent<ParticleEffect>();
        _smoke.AddComponent<ParticleEffect>();
        _model.SetActive(false);
        StepFrames(1);
    }

    // The pools give up their objects here, while the base fixture's scene still stands.
    ~EnemyShotPoolsTest() override { _pools.DestroyAll(GetScene()); }

    GameObject& Show(glm::vec3 at) { return _pools.ShowEffect(_host, _model, at, Lifetime); }

    static constexpr float Lifetime = 1.0f;

private:
    GameObject& _model = GetScene().CreateObject("Explosion");
    GameObject& _smoke = GetScene().CreateObject("Smoke", &_model);
    EffectHost& _host = GetScene().CreateObject("Host").AddComponent<EffectHost>();
    EnemyShotPools _pools;
};

TEST_F(EnemyShotPoolsTest, AnEffectUsedAgainPlaysEveryPartAnewWhereItIsShown) {
    GameObject& first = Show({1.0f, 0.0f, 0.0f});
    StepUntil([&] { return !first.ActiveSelf(); }, 100);
    ASSERT_FALSE(first.ActiveSelf()) << "put away once its lifetime is over";

    GameObject& again = Show({5.0f, 0.0f, 0.0f});
    EXPECT_EQ(&again, &first) << "the idle copy is used again";
    std::vector<ParticleEffect*> parts;
    again.GetComponentsInChildren(parts);
    ASSERT_EQ(parts.size(), 2u);
    for (const ParticleEffect* part : parts) {
        ASSERT_TRUE(part->IsPlaying());
        // front() needs a particle to exist. One left over from the first showing, made at x = 1,
        // would fail the next check.
        ASSERT_FALSE(part->Particles().empty());
        EXPECT_EQ(part->Particles().front().Position.x, 5.0f);
    }
}

} // namespace
} // namespace roomfall
