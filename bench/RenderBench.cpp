// Frames of the renderer in a hidden window (SDL's off-screen driver when there is no display):
// a view of more and more boxes, to show that the cost per frame grows with the instances uploaded
// and not with draw calls; and a canvas of rich-text labels, parsed and laid out every frame.

#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/math/Rotation.h"
#include "platform/render/GlWindow.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "test_support/InMemoryServices.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace roomfall {
namespace {

// An empty scene on in-memory services with a renderer and a 540 x 960 target beside it.
class RenderRig {
public:
    RenderRig()
        : _window(HiddenWindow()), _renderer(_window.Dialect(), ROOMFALL_FONT_FILE), _target({540, 960}, 4),
          _scene(_services.Services()) {}

    Scene& GetScene() { return _scene; }

    void RenderFrame() {
        _renderer.Render(_scene, _target, 1.0 / 40.0);
        glFinish();
    }
    int DrawCalls() const { return _renderer.DrawCalls(); }

private:
    static GlWindowSettings HiddenWindow() {
        GlWindowSettings settings;
        settings.Hidden = true;
        return settings;
    }

    GlWindow _window;
    SceneRenderer _renderer;
    RenderTarget _target;
    InMemoryServices _services{1};
    Scene _scene;
};

void BM_RenderBoxes(benchmark::State& state) {
    RenderRig rig;
    Scene& scene = rig.GetScene();
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPositionAndRotation({0.0f, 25.0f, -20.0f},
                                                 FromEulerDegrees({45.0f, 0.0f, 0.0f}));
    camera.AddComponent<Camera>();
    for (int index = 0; index < state.range(0); ++index) {
        GameObject& box = scene.CreateObject("Box");
        box.GetTransform().SetPosition(
            {static_cast<float>(index % 20) - 9.5f, 0.0f, static_cast<float>(index / 20)});
        box.AddComponent<MeshRenderer>().SetColor({0.9f, 0.2f, 0.2f, 1.0f});
    }
    for (auto _ : state) {
        rig.RenderFrame();
    }
    state.counters["drawCalls"] = rig.DrawCalls();
}
BENCHMARK(BM_RenderBoxes)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_RenderRichTextCanvas(benchmark::State& state) {
    RenderRig rig;
    GameObject& canvas = rig.GetScene().CreateObject("Canvas");
    for (int index = 0; index < state.range(0); ++index) {
        GameObject& labelObject = canvas.AddChild("Label");
        labelObject.GetTransform().SetLocalPosition({0.0f, 450.0f - static_cast<float>(index) * 22.0f, 0.0f});
        labelObject.AddComponent<UiRect>().SetSize({500.0f, 22.0f});
        labelObject.AddComponent<TextLabel>().SetText(
            "Damage +<color=#00FF00><size=20>15</size></color>% for every gun you carry");
    }
    for (auto _ : state) {
        rig.RenderFrame();
    }
}
BENCHMARK(BM_RenderRichTextCanvas)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace roomfall
