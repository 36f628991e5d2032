/*
 * Draws a scene into an offscreen target and hands back its pixels as a Picture.
 */
#include "OffscreenRenderer.h"

namespace roomfall {

namespace {

GlWindowSettings HiddenWindow(ShaderDialect dialect) {
    GlWindowSettings settings;
    settings.Hidden = true;
    settings.Gles = dialect == ShaderDialect::Es;
    return settings;
}

} // namespace

// Members are built in declaration order, so the window exists before the renderer asks for its
// dialect.
OffscreenRenderer::OffscreenRenderer(ShaderDialect dialect)
    : _window(HiddenWindow(dialect)), _renderer(_window.Dialect(), ROOMFALL_FONT_FILE),
      _target({540, 960}, 4) {
}

Picture OffscreenRenderer::Render(const Scene& scene) {
    _renderer.Render(scene, _target, 1.0 / 40.0);
    return Picture(_target.Size(), _target.ReadPixels());
}

} // namespace roomfall
