/*
 * Checks the death pop: the visible meshes of a body move over to an effect object, which swells,
 * glows, shrinks to nothing and then hides them. The fixture builds the body with its effect as a
 * switched-off child, and Die plays the part of the enemy in handing the look over. From then on
 * the tests step frames and read the scale of the effect, the flash of the meshes and which
 * objects are active. The size curve is also checked directly, without frames.
 */
#include "platform/graphics/PopOut.h"

#include "platform/graphics/GraphicsComponents.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/scene/SceneFixture.h"

#include <gtest/gtest.h>

namespace roomfall {
namespace {

// A body with two meshes, a fire point without one, a hidden ring and, last, its death effect: a
// pop of 0.3 s (12 frames) with a burst of particles.
class PopOutFixture : public SceneFixture {
protected:
    PopOutFixture() {
        RegisterGraphicsComponents(Registry());
        _body = &GetScene().CreateObject("Body");
        _body->GetTransform().SetPosition({4.0f, 0.0f, 2.0f});
        _body->AddChild("FirePoint").GetTransform().SetLocalPosition({0.0f, 1.2f, 0.5f});
        Mesh("Torso", {0.0f, 0.9f, 0.0f});
        Mesh("Visor", {0.0f, 1.4f, 0.4f});
        // Switched off before the body dies, so the tests can tell hidden meshes from visible
        // ones: this one must stay behind.
        Mesh("Ring", {0.0f, 0.0f, 0.0f}).SetActive(false);
        GameObject& effect = _body->AddChild("DeathEffect");
        // Kept off until Die, so the pop and the particles do not run while the body lives.
        effect.SetActive(false);
        effect.GetTransform().SetLocalPosition({0.0f, 0.9f, 0.0f});
        _pop = &effect.AddComponent<PopOut>();
        effect.AddComponent<ParticleEffect>();
        StepFrames(1);
    }

    GameObject& Mesh(const char* name, glm::vec3 at) {
        GameObject& part = _body->AddChild(name);
        part.GetTransform().SetLocalPosition(at);
        part.AddComponent<MeshRenderer>();
        return part;
    }

    // What the enemy does on its death: the effect leaves the body, takes its look and plays,
    // and the body leaves play.
    void Die() {
        GameObject& effect = Effect();
        // The effect must leave the body before the body is switched off, since a child of an
        // inactive object is inactive too and the pop would not run.
        effect.SetParent(nullptr);
        _pop->TakeLook(Body());
        effect.SetActive(true);
        effect.GetComponent<ParticleEffect>()->Play();
        Body().SetActive(false);
    }

    GameObject& Body() { return *_body; }
    GameObject& Effect() { return _pop->Owner(); }
    PopOut& Pop() { return *_pop; }
    // Reads the x scale alone, as the measure of the whole pop.
    float Size() { return Effect().GetTransform().LocalScale().x; }

private:
    GameObject* _body = nullptr;
    PopOut* _pop = nullptr;
};

TEST_F(PopOutFixture, TheDeadBodysVisibleMeshesGoWithThePopWhereTheyStood) {
    Die();

    // The effect starts without children, so these two came from the body, in their old order. The
    // visor stood at (4, 0, 2) + (0, 1.4, 0.4), and its world position must not change with its
    // parent.
    ASSERT_EQ(Effect().ChildCount(), 2u);
    EXPECT_EQ(Effect().Child(0).Name(), "Torso");
    EXPECT_EQ(Effect().Child(1).Name(), "Visor");
    EXPECT_EQ(Effect().Child(1).GetTransform().Position(), glm::vec3(4.0f, 1.4f, 2.4f));
    EXPECT_TRUE(Effect().Child(1).ActiveInHierarchy());
    // The fire point and the hidden ring stay on the body.
    ASSERT_EQ(Body().ChildCount(), 2u);
    EXPECT_EQ(Body().Child(0).Name(), "FirePoint");
    EXPECT_EQ(Body().Child(1).Name(), "Ring");
}

TEST_F(PopOutFixture, ThePopSwellsGlowingThenShrinksAwayAndSwitchesTheLookOff) {
    Die();
    const MeshRenderer& torso = *Effect().Child(0).GetComponent<MeshRenderer>();
    EXPECT_FLOAT_EQ(torso.Flash(), 0.9f);

    // Three of 12 frames are a quarter of the way, where the size peaks at 1.3. Ten frames are
    // about 0.83 of the way, well into the shrinking, and 13 are one past the end.
    StepFrames(3);
    EXPECT_GT(Size(), 1.2f) << "swollen at a quarter of the way";
    EXPECT_LT(torso.Flash(), 0.9f);
    StepFrames(7);
    EXPECT_LT(Size(), 0.6f);
    EXPECT_TRUE(Pop().IsPlaying());
    EXPECT_TRUE(Effect().Child(0).ActiveSelf());

    StepFrames(3);
    EXPECT_FALSE(Pop().IsPlaying());
    EXPECT_EQ(Size(), 0.0f);
    EXPECT_EQ(torso.Flash(), 0.0f);
    EXPECT_FALSE(Effect().Child(0).ActiveSelf());
    EXPECT_FALSE(Effect().Child(1).ActiveSelf());
    EXPECT_TRUE(Effect().ActiveSelf()) << "the burst of particles plays on";
    EXPECT_TRUE(Effect().GetComponent<ParticleEffect>()->IsPlaying());
}

TEST_F(PopOutFixture, ThePopsSizeStartsWholePeaksAtTheSwellAndEndsAtNothing) {
    const struct {
        float Progress;
        float Size;
    } cases[] = {{-1.0f, 1.0f}, {0.0f, 1.0f}, {0.25f, 1.3f}, {1.0f, 0.0f}, {2.0f, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Pop().ScaleAt(c.Progress), c.Size) << "at " << c.Progress;
    }
    // The first step compares 0.3 with 0.25, the peak itself, so both samples are on the shrinking
    // side throughout. An earlier start would compare across the swell and fail.
    for (float progress = 0.3f; progress < 1.0f; progress += 0.1f) {
        EXPECT_LT(Pop().ScaleAt(progress), Pop().ScaleAt(progress - 0.05f)) << "shrinking at " << progress;
    }
}

TEST_F(PopOutFixture, APopWithNoLookLeavesItsObjectAlone) {
    Effect().SetParent(nullptr);
    Effect().SetActive(true);
    // Twenty frames are 0.5 s, longer than a whole pop, so a pop that had started by mere
    // activation would have shrunk the object by now.
    StepFrames(20);
    EXPECT_FALSE(Pop().IsPlaying());
    EXPECT_EQ(Size(), 1.0f);
}

} // namespace
} // namespace roomfall
