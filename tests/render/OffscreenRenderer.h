#pragma once

#include "Picture.h"
#include "platform/render/GlWindow.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SceneRenderer.h"

namespace roomfall {

class Scene;

// A hidden window with a context of the given dialect, a renderer and a 540 x 960 target, for
// rendering scenes that tests build.
class OffscreenRenderer {
public:
    explicit OffscreenRenderer(ShaderDialect dialect);

    Picture Render(const Scene& scene);
    int DrawCalls() const { return _renderer.DrawCalls(); }

private:
    GlWindow _window;
    SceneRenderer _renderer;
    RenderTarget _target;
};

} // namespace roomfall
