/*
 * Runs one frame from clearing the target to resolving it. The meshes and effects draw straight to
 * GL, while the texts, widgets and overlay are first recorded in draw lists and sent to GL after
 * ImGui has closed its frame. The members share one ImGui context, which is created before them
 * and made current again for each frame. The draw calls are summed along the way.
 */
#include "render/SceneRenderer.h"

#include "graphics/Camera.h"
#include "render/RenderTarget.h"
#include "scene/Scene.h"

#include <algorithm>
#include <imgui.h>

namespace roomfall {

namespace {

// The night-blue behind everything the camera sees.
constexpr float Background[4] = {0.06f, 0.07f, 0.1f, 1.0f};

// Making the context current is a side effect the constructor needs: the shared draw list data is
// fetched from the current context after these calls.
ImFontAtlas& Atlas(ImGuiContext* context) {
    ImGui::SetCurrentContext(context);
    return *ImGui::GetIO().Fonts;
}

} // namespace

SceneRenderer::UiContext::UiContext() : _context(ImGui::CreateContext()) {
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from placing its settings file and its default log file in the working
    // directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
}

SceneRenderer::UiContext::~UiContext() {
    ImGui::DestroyContext(_context);
}

SceneRenderer::SceneRenderer(ShaderDialect dialect, const std::filesystem::path& fontFile,
                             const std::filesystem::path& iconFontFile)
    : _fonts(Atlas(_ui.Get()), fontFile), _icons(Atlas(_ui.Get()), iconFontFile), _meshes(dialect),
      _effects(dialect), _drawLists(dialect, Atlas(_ui.Get())), _sceneTexts(ImGui::GetDrawListSharedData()),
      _painter(_fonts, _icons) {
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Render(const Scene& scene, RenderTarget& target, double frameSeconds) {
    // The overlay is recorded before this frame's count is complete, so it shows the count of the
    // frame before.
    const int previousDrawCalls = _drawCalls;
    _drawCalls = 0;
    target.BindForDrawing();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Clearing obeys the depth mask too; with depth writes off the old depths would survive and
    // hide new meshes.
    glDepthMask(GL_TRUE);
    glClearColor(Background[0], Background[1], Background[2], Background[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The picture stays opaque whatever is blended into it.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glDisable(GL_CULL_FACE);

    const Camera* camera = Camera::Main(scene);
    if (camera) {
        const glm::mat4 view = camera->ViewMatrix();
        const glm::mat4 viewProjection = camera->ProjectionMatrix() * view;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        _drawCalls += _meshes.Draw(scene, viewProjection);
        _drawCalls += _effects.Draw(scene, view, viewProjection);
    }

    ImGui::SetCurrentContext(_ui.Get());
    ImGuiIO& io = ImGui::GetIO();
    const glm::vec2 size(target.Size());
    io.DisplaySize = ImVec2(size.x, size.y);
    // ImGui requires a time step above zero, so a frame time of 0 is passed as 0.0001 seconds.
    io.DeltaTime = static_cast<float>(std::max(frameSeconds, 1e-4));
    ImGui::NewFrame();
    _sceneTexts.Begin();
    _painter.Paint(scene, camera, *ImGui::GetBackgroundDrawList(), _sceneTexts, size);
    if (_overlayShown) {
        _overlay.Draw(frameSeconds, previousDrawCalls, scene.ObjectCount());
    }
    ImGui::Render();
    // The scene texts go first so that the canvas and the overlay cover them.
    _drawCalls += _drawLists.Draw(_sceneTexts, target.Size());
    _drawCalls += _drawLists.Draw(*ImGui::GetDrawData(), target.Size());
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    target.Resolve();
}

} // namespace roomfall
