/*
 * Draws small scenes off screen and judges the renderer by the pixels that come back, once for
 * each shader dialect. A test builds its objects in the fixture's scene, calls StepAndRender to
 * advance one frame and read the picture, and then counts pixels of a colour, measures their
 * bounds or samples points. Colours are chosen so that each thing of interest can be told apart by
 * simple thresholds. DrawCalls is compared between renders to check that drawing stays batched, so
 * it has to be read before the next render.
 */
#include "OffscreenRenderer.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/graphics/WorldText.h"
#include "platform/math/Rotation.h"
#include "platform/scene/SceneFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"

#include <cmath>
#include <glm/vector_relational.hpp>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace roomfall {

// Stands outside the unnamed namespace because argument-dependent lookup searches the namespace of
// ShaderDialect and would not look into an unnamed one within it.
void PrintTo(ShaderDialect dialect, std::ostream* out) {
    *out << (dialect == ShaderDialect::Es ? "OpenGL ES 3.0" : "OpenGL 3.3");
}

namespace {

// Test names may hold only letters, digits and underscores, so the readable names printed above
// cannot serve here.
std::string DialectName(const ::testing::TestParamInfo<ShaderDialect>& info) {
    return info.param == ShaderDialect::Es ? "GlEs3" : "Gl33";
}

class Renderer : public SceneFixture, public ::testing::WithParamInterface<ShaderDialect> {
protected:
    // One frame stepped, then drawn and read back.
    Picture StepAndRender() {
        StepFrames(1);
        return _renderer.Render(GetScene());
    }
    int DrawCalls() const { return _renderer.DrawCalls(); }

    void AddCamera(glm::vec3 position, glm::vec3 eulerDegrees) {
        GameObject& camera = GetScene().CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.GetTransform().SetPositionAndRotation(position, FromEulerDegrees(eulerDegrees));
        _camera = &camera.AddComponent<Camera>();
    }
    const Camera& MainCamera() const { return *_camera; }

    // A camera at the origin looking along +z at a box of size 2 five units ahead, in a colour.
    MeshRenderer& BoxBeforeTheCamera(const std::string& name, glm::vec4 color) {
        AddCamera({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
        GameObject& box = GetScene().CreateObject(name);
        box.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
        box.GetTransform().SetLocalScale(glm::vec3(2.0f));
        MeshRenderer& mesh = box.AddComponent<MeshRenderer>();
        mesh.SetColor(color);
        return mesh;
    }

    // Rows of ten boxes across the view, going away from the camera.
    void AddBoxes(int count) {
        for (int index = 0; index < count; ++index) {
            GameObject& box = GetScene().CreateObject("Box");
            box.GetTransform().SetPosition(
                {static_cast<float>(_boxes % 10) - 4.5f, 0.0f, static_cast<float>(_boxes / 10)});
            box.GetTransform().SetLocalScale(glm::vec3(0.8f));
            box.AddComponent<MeshRenderer>().SetColor({0.9f, 0.2f, 0.2f, 1.0f});
            ++_boxes;
        }
    }

private:
    // GoogleTest makes a new fixture for each test, so every test and dialect gets a window and
    // renderer of its own.
    OffscreenRenderer _renderer{GetParam()};
    const Camera* _camera = nullptr;
    int _boxes = 0;
};

// The limits are wide enough to accept shaded and blended reds, while the whites, greens, blues
// and magentas used in these tests fail on at least one channel.
bool IsRed(glm::ivec3 c) {
    return c.r > 150 && c.g < 90 && c.b < 90;
}

// Compares 10 boxes with 1000. The red counts prove that the added boxes really appear; without
// them, equal draw calls could also mean that nothing more was drawn.
TEST_P(Renderer, DrawCallsDoNotGrowWithTheNumberOfObjects) {
    AddCamera({0.0f, 25.0f, -20.0f}, {45.0f, 0.0f, 0.0f});
    AddBoxes(10);
    const std::size_t fewRed = StepAndRender().Count(IsRed);
    const int fewCalls = DrawCalls();
    AddBoxes(990);
    const std::size_t manyRed = StepAndRender().Count(IsRed);

    EXPECT_GT(fewRed, 0u);
    EXPECT_GT(manyRed, fewRed);
    EXPECT_GT(fewCalls, 0);
    EXPECT_EQ(DrawCalls(), fewCalls);
}

TEST_P(Renderer, AGlowingMeshShowsItsFullColourWhereTheLightWouldShadeIt) {
    MeshRenderer& mesh = BoxBeforeTheCamera("Beam", {0.8f, 0.1f, 0.1f, 1.0f});
    // The face toward the camera is lit at a slant, so unlit it shows darker than its colour.
    auto fullColour = [](glm::ivec3 c) { return std::abs(c.r - 204) <= 3 && c.g < 40 && c.b < 40; };
    // Has to be zero before the glow is set, or the count after it would prove nothing about the
    // glow. The value 204 is 0.8 of 255.
    EXPECT_EQ(StepAndRender().Count(fullColour), 0u);

    mesh.SetEmission(1.0f);
    EXPECT_GT(StepAndRender().Count(fullColour), 1000u);
}

TEST_P(Renderer, AFlashingMeshIsDrawnWhiteAndItsOwnColourAgainOnceTheFlashIsOver) {
    MeshRenderer& mesh = BoxBeforeTheCamera("Body", {0.1f, 0.1f, 0.8f, 1.0f});
    auto white = [](glm::ivec3 c) { return c.r > 245 && c.g > 245 && c.b > 245; };

    mesh.SetFlash(1.0f);
    // A Picture owns its bytes, so this one stays valid after the next render and both can be
    // compared at the end.
    const Picture flashing = StepAndRender();
    mesh.SetFlash(0.0f);
    const Picture after = StepAndRender();

    EXPECT_GT(flashing.Count(white), 1000u);
    EXPECT_EQ(after.Count(white), 0u);
}

TEST_P(Renderer, RichTextTakesTheColourAndSizeOfItsTags) {
    GameObject& canvas = GetScene().CreateObject("Canvas");
    GameObject& labelObject = canvas.AddChild("Label");
    labelObject.AddComponent<UiRect>().SetSize({500.0f, 200.0f});
    TextLabel& label = labelObject.AddComponent<TextLabel>();
    // The first letter is 64 high by its tag and the second takes the label's 32, so their heights
    // should stand at about 2 to 1. Both are the same letter, so the ratio depends on size alone.
    label.SetText("<color=#FF2020><size=64>H</size></color> H");
    label.SetFontSize(32.0f);
    label.SetAlignment(TextAlignment::Center);

    const Picture picture = StepAndRender();
    const auto tagged = picture.BoundsOf(IsRed);
    const auto untagged = picture.BoundsOf([](glm::ivec3 c) { return c.r > 200 && c.g > 200 && c.b > 200; });
    ASSERT_TRUE(tagged);
    ASSERT_TRUE(untagged);
    const float ratio = tagged->Size().y / untagged->Size().y;
    EXPECT_GT(ratio, 1.8f);
    EXPECT_LT(ratio, 2.2f);
    EXPECT_LT(tagged->Max.x, untagged->Min.x);
    // Both runs sit on one baseline.
    EXPECT_NEAR(tagged->Min.y, untagged->Min.y, 2.0f);
}

TEST_P(Renderer, AnIconTagDrawsItsGlyphInTheTextColourInItsSquareWithoutMoreDrawCalls) {
    GameObject& canvas = GetScene().CreateObject("Canvas");
    GameObject& labelObject = canvas.AddChild("Label");
    // A 300 x 100 box from (120, 430) to (420, 530).
    labelObject.AddComponent<UiRect>().SetSize({300.0f, 100.0f});
    TextLabel& label = labelObject.AddComponent<TextLabel>();
    label.SetFontSize(64.0f);
    label.SetAlignment(TextAlignment::Left);
    label.SetText("H");
    // Renders plain text first to learn how many draw calls a label costs without an icon.
    StepAndRender();
    const int textCalls = DrawCalls();

    label.SetText("<color=#FF2020><icon=heart></color>H");
    const Picture picture = StepAndRender();
    const auto heart = picture.BoundsOf(IsRed);
    const auto letter = picture.BoundsOf([](glm::ivec3 c) { return c.r > 200 && c.g > 200 && c.b > 200; });
    ASSERT_TRUE(heart);
    ASSERT_TRUE(letter);
    // The heart glyph fills most of its 64-pixel square at the box's left edge, and the letter
    // follows the square.
    EXPECT_GE(heart->Min.x, 119.0f);
    // The box starts at x = 120 and the square is 64 wide, so the glyph must end by 184, with one
    // pixel of slack.
    EXPECT_LE(heart->Max.x, 185.0f);
    EXPECT_GT(heart->Size().x, 45.0f);
    EXPECT_GT(heart->Size().y, 40.0f);
    // The bounds alone would also be met by a thin outline, so the number of red pixels is checked
    // as well.
    EXPECT_GT(picture.Count(IsRed), 1200u) << "a filled picture, not a typed character";
    EXPECT_GE(letter->Min.x, heart->Max.x);
    EXPECT_EQ(DrawCalls(), textCalls) << "icons come from the text's own atlas";
}

// Green, magenta and red keep the line, the particles and the text apart in a single picture, each
// with its own colour test.
TEST_P(Renderer, LinesParticlesAndWorldTextAreDrawn) {
    Scene& scene = GetScene();
    AddCamera({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    LineRenderer& beam = scene.CreateObject("Beam").AddComponent<LineRenderer>();
    // The line runs one unit below the camera's axis, so all of it must land in the lower half of
    // the screen, under y = 480.
    const std::vector<glm::vec3> points{{-2.0f, -1.0f, 5.0f}, {2.0f, -1.0f, 5.0f}};
    beam.SetPositions(points);
    beam.SetWidth(0.2f);
    beam.SetColor({0.1f, 1.0f, 0.1f, 1.0f});
    GameObject& burst = scene.CreateObject("Burst");
    burst.GetTransform().SetPosition({0.0f, 1.0f, 5.0f});
    ParticleEffect& effect = burst.AddComponent<ParticleEffect>();
    effect.SetColor({1.0f, 0.1f, 1.0f, 1.0f});
    effect.Play();
    GameObject& rank = scene.CreateObject("Rank");
    rank.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    WorldText& text = rank.AddComponent<WorldText>();
    text.SetText("IV");
    text.SetColor({1.0f, 0.1f, 0.1f, 1.0f});

    const Picture picture = StepAndRender();
    const auto line = picture.BoundsOf([](glm::ivec3 c) { return c.g > 200 && c.r < 80 && c.b < 80; });
    ASSERT_TRUE(line);
    EXPECT_LT(line->Max.y, 480.0f);
    EXPECT_GT(line->Size().x, 200.0f);
    EXPECT_GT(picture.Count([](glm::ivec3 c) { return c.r > 120 && c.b > 120 && c.g < 80; }), 20u);
    const auto label = picture.BoundsOf(IsRed);
    ASSERT_TRUE(label);
    // The text lies on the camera's axis, so it should be centred in the 540 x 960 picture, at
    // (270, 480).
    EXPECT_NEAR(label->Center().x, 270.0f, 4.0f);
    EXPECT_NEAR(label->Center().y, 480.0f, 4.0f);
}

// A radial fill sweeps the circle inside its rectangle clockwise from the top: the part of the
// circle it covers follows the amount, and the rectangle's corners outside the circle stay empty.
TEST_P(Renderer, ARadialFillSweepsItsCircleClockwiseFromTheTop) {
    GameObject& canvas = GetScene().CreateObject("Canvas");
    GameObject& fillObject = canvas.AddChild("Fill");
    // A 200 x 200 square centred on the screen's centre (270, 480).
    fillObject.AddComponent<UiRect>().SetSize({200.0f, 200.0f});
    Image& fill = fillObject.AddComponent<Image>();
    fill.SetColor({1.0f, 0.1f, 0.1f, 1.0f});
    fill.SetDirection(FillDirection::Radial);
    const glm::vec2 centre(270.0f, 480.0f);
    constexpr float Radius = 100.0f;
    constexpr float Turn = 2.0f * std::numbers::pi_v<float>;

    // Every amount ends on a border between eighths, while the sampled points lie in the middle of
    // an eighth. No sample therefore falls on the edge of the fill, where its colour would be
    // uncertain.
    for (const float amount : {0.125f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        SCOPED_TRACE(amount);
        fill.SetFillAmount(amount);
        const Picture picture = StepAndRender();
        // The middles of the eight eighths of the circle, clockwise from the top.
        for (int eighth = 0; eighth < 8; ++eighth) {
            SCOPED_TRACE(eighth);
            // Eighth 0 is sampled at 0.0625 of a turn and eighth 1 at 0.1875, so an amount of
            // 0.125 must colour the first and not the second.
            const float turned = (static_cast<float>(eighth) + 0.5f) / 8.0f;
            // Sine for x and cosine for y make the angle start at the top and run clockwise: a
            // quarter turn gives (1, 0), the right-hand side.
            const glm::vec2 point =
                centre + 0.6f * Radius * glm::vec2(std::sin(turned * Turn), std::cos(turned * Turn));
            EXPECT_EQ(IsRed(picture.At(point)), turned < amount);
        }
        for (const glm::vec2 corner :
             {glm::vec2(1, 1), glm::vec2(1, -1), glm::vec2(-1, -1), glm::vec2(-1, 1)}) {
            // These points are 90 from the centre along each axis. That is inside the square but
            // about 127 from the centre, outside the circle's radius of 100.
            EXPECT_FALSE(IsRed(picture.At(centre + 0.9f * Radius * corner)))
                << "corner " << corner.x << ", " << corner.y;
        }
        const float area = amount * std::numbers::pi_v<float> * Radius * Radius;
        // One picture pixel is one screen unit here, so the pixel count can be held against the
        // area. Half a circle is about 15708 pixels, with some 628 allowed either way for the
        // edge.
        EXPECT_NEAR(static_cast<float>(picture.Count(IsRed)), area, area * 0.04f);
    }
}

// A depth-tested world text, such as a mark on a door's floor pad, is hidden by a body standing
// on it but not by the floor it lies on; a text drawn on top stays readable over the body.
TEST_P(Renderer, ADepthTestedWorldTextIsHiddenByWhatStandsBeforeItButNotByItsFloor) {
    struct TextCase {
        const char* Name;
        bool DepthTested;
        bool Body;
        bool Seen;
    };
    const TextCase cases[] = {{"floor mark on a bare floor", true, false, true},
                              {"floor mark under a body", true, true, false},
                              {"label over a body", false, true, true}};
    Scene& scene = GetScene();
    AddCamera({0.0f, 14.0f, -9.0f}, {55.0f, 0.0f, 0.0f});
    GameObject& floor = scene.CreateObject("Floor");
    // The floor is 0.5 thick and centred at -0.25, so its top lies at y = 0, just under the mark
    // at 0.05.
    floor.GetTransform().SetPosition({0.0f, -0.25f, 11.0f});
    floor.GetTransform().SetLocalScale({22.0f, 0.5f, 22.0f});
    floor.AddComponent<MeshRenderer>().SetColor({0.24f, 0.19f, 0.27f, 1.0f});
    GameObject& body = scene.CreateObject("Body");
    body.GetTransform().SetPosition({0.0f, 1.0f, 6.0f});
    body.GetTransform().SetLocalScale({2.4f, 2.0f, 2.4f});
    body.AddComponent<MeshRenderer>().SetColor({0.2f, 0.3f, 0.9f, 1.0f});
    GameObject& mark = scene.CreateObject("Mark");
    mark.GetTransform().SetPosition({0.0f, 0.05f, 6.0f});
    WorldText& text = mark.AddComponent<WorldText>();
    text.SetText("IV");
    text.SetSize(1.2f);
    text.SetColor({1.0f, 0.1f, 0.1f, 1.0f});

    // Measures the mark with nothing over it, and the cases below are held against that count. The
    // minimum of 300 keeps the comparison from passing on a mark that hardly shows.
    body.SetActive(false);
    const std::size_t alone = StepAndRender().Count(IsRed);
    ASSERT_GT(alone, 300u);
    for (const TextCase& textCase : cases) {
        SCOPED_TRACE(textCase.Name);
        text.SetDepthTested(textCase.DepthTested);
        body.SetActive(textCase.Body);
        const std::size_t seen = StepAndRender().Count(IsRed);
        if (textCase.Seen) {
            // A tenth may be lost at the edges of the letters: if 400 pixels were red alone, more
            // than 360 must be now.
            EXPECT_GT(seen, alone * 9 / 10);
        } else {
            EXPECT_EQ(seen, 0u);
        }
    }

    // The last case left depth testing off, so it is turned on again before the draw calls are
    // counted.
    text.SetDepthTested(true);
    scene.CreateObject("Rank").AddComponent<WorldText>().SetText("rank 2");
    StepAndRender();
    const int twoTextCalls = DrawCalls();
    for (int index = 0; index < 30; ++index) {
        GameObject& more = scene.CreateObject("Mark");
        // Five rows of six, so the marks spread over the floor instead of piling up in one place.
        more.GetTransform().SetPosition(
            {static_cast<float>(index % 6) - 2.5f, 0.05f, static_cast<float>(index / 6)});
        WorldText& moreText = more.AddComponent<WorldText>();
        moreText.SetText("II");
        // Alternates the two modes, so both kinds of text grow in number while the draw calls must
        // stay the same.
        moreText.SetDepthTested(index % 2 == 0);
    }
    StepAndRender();
    EXPECT_EQ(DrawCalls(), twoTextCalls) << "world texts share their draw calls however many there are";
}

// Discs lying on a floor with their lower faces exactly on the floor's top, as a boss room's
// arena does, seen at the level camera's slant: where the depths are equal, a disc that is not
// pulled forward shows floor, or one layer of itself instead of two, in rings and stripes.
TEST_P(Renderer, FlatMarksOnAFloorShowOneEvenColour) {
    struct MarkCase {
        const char* Name;
        float X;
        glm::vec4 Color;
    };
    const MarkCase marks[] = {{"see-through", -3.0f, {0.9f, 0.15f, 0.2f, 0.6f}},
                              {"opaque", 3.0f, {0.9f, 0.15f, 0.2f, 1.0f}}};
    Scene& scene = GetScene();
    AddCamera({0.0f, 14.0f, -9.0f}, {55.0f, 0.0f, 0.0f});
    GameObject& floor = scene.CreateObject("Floor");
    floor.GetTransform().SetPosition({0.0f, -0.25f, 11.0f});
    floor.GetTransform().SetLocalScale({22.0f, 0.5f, 22.0f});
    floor.AddComponent<MeshRenderer>().SetColor({0.24f, 0.19f, 0.27f, 1.0f});
    for (const MarkCase& mark : marks) {
        GameObject& disc = scene.CreateObject(mark.Name);
        disc.GetTransform().SetPosition({mark.X, 0.01f, 6.0f});
        // With its centre at 0.01 the disc reaches from y = 0, the floor's top, to 0.02, the
        // height at which the patch is sampled below.
        disc.GetTransform().SetLocalScale({5.0f, 0.01f, 5.0f});
        MeshRenderer& mesh = disc.AddComponent<MeshRenderer>();
        mesh.SetMesh(MeshKind::Cylinder);
        mesh.SetColor(mark.Color);
    }

    const Picture picture = StepAndRender();
    for (const MarkCase& mark : marks) {
        SCOPED_TRACE(mark.Name);
        // A patch of the disc's middle, away from its rim.
        const glm::vec2 centre(MainCamera().WorldToScreen({mark.X, 0.02f, 6.0f}));
        // The middle pixel sets the expected shade, so the test asks for evenness and needs no
        // exact value for the lit or blended colour.
        const glm::ivec3 expected = picture.At(centre);
        // Makes sure the sample is the disc: the floor's red exceeds its green by only about 13
        // before lighting.
        EXPECT_GT(expected.r, expected.g + 60);
        int uneven = 0;
        for (float dx = -40.0f; dx <= 40.0f; dx += 2.0f) {
            for (float dy = -25.0f; dy <= 25.0f; dy += 2.0f) {
                const glm::ivec3 seen = picture.At(centre + glm::vec2(dx, dy));
                // A sample counts once if any channel is more than 3 away from the middle's. The
                // grid takes 41 x 26 points, close enough together to catch rings and stripes, and
                // none may differ.
                uneven += glm::any(glm::greaterThan(glm::abs(seen - expected), glm::ivec3(3))) ? 1 : 0;
            }
        }
        EXPECT_EQ(uneven, 0);
    }
}

// Runs every test above in both dialects, so a new TEST_P must hold for each of them.
INSTANTIATE_TEST_SUITE_P(Dialects, Renderer, ::testing::Values(ShaderDialect::Desktop, ShaderDialect::Es),
                         DialectName);

} // namespace
} // namespace roomfall
