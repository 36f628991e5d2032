#pragma once

#include "render/DepthDrawList.h"
#include "render/DrawListRenderer.h"
#include "render/EffectBatch.h"
#include "render/FontSet.h"
#include "render/FrameOverlay.h"
#include "render/IconAtlas.h"
#include "render/MeshBatch.h"
#include "render/ShaderDialect.h"
#include "render/UiPainter.h"

#include <filesystem>

struct ImGuiContext;

namespace roomfall {

class RenderTarget;
class Scene;

// Draws one frame of a scene into a render target: the main camera's view of the meshes, then
// the lines and particles, the depth-tested world texts, then the other world texts, the canvas
// and (when shown) the frame overlay.
// Without a main camera only the canvas is drawn over the background. It needs a current GL
// context of its dialect for all its life.
class SceneRenderer {
public:
    SceneRenderer(ShaderDialect dialect, const std::filesystem::path& fontFile,
                  const std::filesystem::path& iconFontFile = ROOMFALL_ICON_FONT_FILE);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    // frameSeconds is the real time the last frame took, for the overlay.
    void Render(const Scene& scene, RenderTarget& target, double frameSeconds);

    // The draw calls of the last frame rendered.
    int DrawCalls() const { return _drawCalls; }
    bool OverlayShown() const { return _overlayShown; }
    void ShowOverlay(bool shown) { _overlayShown = shown; }

private:
    // The UI library's context, first in and last out: the fonts live in it.
    class UiContext {
    public:
        UiContext();
        UiContext(const UiContext&) = delete;
        UiContext& operator=(const UiContext&) = delete;
        ~UiContext();
        ImGuiContext* Get() const { return _context; }

    private:
        ImGuiContext* _context;
    };

    UiContext _ui;
    FontSet _fonts;
    IconAtlas _icons;
    MeshBatch _meshes;
    EffectBatch _effects;
    DrawListRenderer _drawLists;
    DepthDrawList _sceneTexts;
    UiPainter _painter;
    FrameOverlay _overlay;
    bool _overlayShown = false;
    int _drawCalls = 0;
};

} // namespace roomfall
