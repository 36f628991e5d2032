/*
 * Checks how a hit flash lights the opaque meshes of a body, fades them and switches itself off,
 * and how a mesh mixes a flash into the colour and glow it draws. The fixture builds a body with
 * three mesh parts and puts the flash component on the body itself; tests start it with Play and
 * step frames by hand, so the checks fall at known times. What the flash does is read back from
 * the renderers of the parts. The mesh test at the end needs neither scene nor frames and sets the
 * flash value directly.
 */
#include "platform/graphics/HitFlash.h"

#include "platform/graphics/GraphicsComponents.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/scene/SceneFixture.h"

#include <gtest/gtest.h>

namespace roomfall {
namespace {

// A body of two opaque parts and a see-through ring, with a flash of 0.08 s: 3.2 frames at 40 a
// second.
class HitFlashFixture : public SceneFixture {
protected:
    HitFlashFixture() {
        RegisterGraphicsComponents(Registry());
        _body = &GetScene().CreateObject("Body");
        _torso = &Part("Torso", {0.8f, 0.2f, 0.2f, 1.0f});
        _visor = &Part("Visor", {0.2f, 0.2f, 0.9f, 1.0f});
        _ring = &Part("Ring", {0.3f, 0.7f, 1.0f, 0.5f});
        _flash = &_body->AddComponent<HitFlash>();
        // One frame passes before a test begins, so the checks at rest see the flash after the
        // scene has run with it.
        StepFrames(1);
    }

    MeshRenderer& Part(const char* name, glm::vec4 color) {
        MeshRenderer& mesh = _body->AddChild(name).AddComponent<MeshRenderer>();
        mesh.SetColor(color);
        return mesh;
    }

    GameObject& Body() { return *_body; }
    HitFlash& Flash() { return *_flash; }
    MeshRenderer& Torso() { return *_torso; }
    MeshRenderer& Visor() { return *_visor; }
    MeshRenderer& Ring() { return *_ring; }

private:
    // The fixture does not own these objects. Once a test destroys a part, the accessor for it
    // must not be used again.
    GameObject* _body = nullptr;
    MeshRenderer* _torso = nullptr;
    MeshRenderer* _visor = nullptr;
    MeshRenderer* _ring = nullptr;
    HitFlash* _flash = nullptr;
};

TEST_F(HitFlashFixture, AtRestNothingFlashesAndTheFlashDoesNotTick) {
    EXPECT_FALSE(Flash().Enabled());
    EXPECT_FALSE(Flash().IsPlaying());
    EXPECT_EQ(Torso().Flash(), 0.0f);
}

TEST_F(HitFlashFixture, AHitLightsTheOpaquePartsAndFadesOutWithinItsSeconds) {
    Flash().Play();
    EXPECT_TRUE(Flash().Enabled());
    EXPECT_FLOAT_EQ(Torso().Flash(), 0.85f);
    EXPECT_FLOAT_EQ(Visor().Flash(), 0.85f);
    EXPECT_EQ(Ring().Flash(), 0.0f) << "a see-through part keeps its colour";

    // One frame is 0.025 s of the 0.08 s, so the flash has partly faded. Two more make 0.075 s,
    // still just inside it, and the fourth reaches 0.1 s, past the end.
    StepFrames(1);
    const float fading = Torso().Flash();
    EXPECT_GT(fading, 0.0f);
    EXPECT_LT(fading, 0.85f);
    StepFrames(2);
    EXPECT_GT(Torso().Flash(), 0.0f);
    EXPECT_LT(Torso().Flash(), fading);

    StepFrames(1);
    EXPECT_EQ(Torso().Flash(), 0.0f);
    EXPECT_EQ(Visor().Flash(), 0.0f);
    EXPECT_FALSE(Flash().IsPlaying());
    EXPECT_FALSE(Flash().Enabled());
}

TEST_F(HitFlashFixture, AHitDuringAFlashStartsItAgainAtFullStrength) {
    Flash().Play();
    StepFrames(2);
    Flash().Play();
    EXPECT_FLOAT_EQ(Torso().Flash(), 0.85f);
    // Three frames after the second Play are five after the first, 0.125 s, when the first flash
    // alone would be long over. Light left here shows that Play set the time back to the start.
    StepFrames(3);
    EXPECT_GT(Torso().Flash(), 0.0f) << "the second flash lasts its own full time";
    StepFrames(1);
    EXPECT_EQ(Torso().Flash(), 0.0f);
}

TEST_F(HitFlashFixture, SwitchingTheBodyOffEndsTheFlashAtOnce) {
    Flash().Play();
    // No frame is stepped after this, so switching off must itself clear the parts and end the
    // flash, without waiting for another tick.
    Body().SetActive(false);
    EXPECT_EQ(Torso().Flash(), 0.0f);
    EXPECT_FALSE(Flash().IsPlaying());
}

TEST_F(HitFlashFixture, APartDestroyedDuringAFlashIsLeftAlone) {
    GetScene().Destroy(Visor().Owner());
    // The visor is destroyed and a frame passes before Play, so the flash starts on a body that
    // has lost a part. The five frames after it outlast the flash.
    StepFrames(1);
    Flash().Play();
    StepFrames(5);
    EXPECT_EQ(Torso().Flash(), 0.0f);
}

struct DrawnCase {
    float Flash;
    glm::vec4 Color;
    float Emission;
};

TEST(MeshRendererFlash, AFlashLiftsTheDrawnColourAndGlowTowardWhiteAndKeepsTheAlpha) {
    // Each channel moves from its own value toward 1 by the flash: at 0.5 the green 0.2 becomes
    // 0.2 + 0.8 * 0.5 = 0.6, and so does the emission. Flashes of 3 and -1 give the results of 1
    // and 0, so the value is held to that range.
    const DrawnCase cases[] = {{0.0f, {0.8f, 0.2f, 0.0f, 0.5f}, 0.2f},
                               {0.5f, {0.9f, 0.6f, 0.5f, 0.5f}, 0.6f},
                               {1.0f, {1.0f, 1.0f, 1.0f, 0.5f}, 1.0f},
                               {3.0f, {1.0f, 1.0f, 1.0f, 0.5f}, 1.0f},
                               {-1.0f, {0.8f, 0.2f, 0.0f, 0.5f}, 0.2f}};
    for (const DrawnCase& c : cases) {
        MeshRenderer mesh;
        mesh.SetColor({0.8f, 0.2f, 0.0f, 0.5f});
        mesh.SetEmission(0.2f);
        mesh.SetFlash(c.Flash);
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_FLOAT_EQ(mesh.DrawnColor()[channel], c.Color[channel]) << "flash " << c.Flash;
        }
        EXPECT_FLOAT_EQ(mesh.DrawnEmission(), c.Emission) << "flash " << c.Flash;
        EXPECT_EQ(mesh.Color(), glm::vec4(0.8f, 0.2f, 0.0f, 0.5f)) << "the colour itself is untouched";
    }
}

} // namespace
} // namespace roomfall
