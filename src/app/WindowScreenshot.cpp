/*
 * Steps a LocalSession through its frames and draws just the final one into an off-screen target,
 * which is then read back and written as a PNG. The renderer is attached through the scene's
 * render hook shortly before that last step, so earlier frames cost no drawing. Errors thrown on
 * the way are left to RunReportingErrors.
 */
#include "app/WindowScreenshot.h"

#include "app/HeadlessOptions.h"
#include "app/LocalSession.h"
#include "platform/graphics/Letterbox.h"
#include "platform/input/ScreenSpace.h"
#include "platform/render/GlWindow.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SceneRenderer.h"

#include <ostream>

namespace roomfall {

namespace {

constexpr int Multisamples = 4;

} // namespace

int RunScreenshot(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    return RunReportingErrors(err, [&] {
        LocalSession run(options, err);
        const Letterbox letterbox(options.WindowSize.value_or(
            glm::ivec2(static_cast<int>(ScreenWidth), static_cast<int>(ScreenHeight))));
        GlWindowSettings settings;
        settings.Size = letterbox.Size();
        settings.Hidden = true;
        settings.Gles = options.Gles;
        GlWindow window(settings);
        SceneRenderer renderer(window.Dialect(), ROOMFALL_FONT_FILE);
        RenderTarget target(letterbox.Size(), Multisamples);
        Scene& scene = run.Game().GetScene();
        // Set before the first step, so the whole run plays on the screen shape that is drawn.
        scene.SetScreenSize(letterbox.ScreenSize());

        // The same frames as a headless run; the last one is drawn where a window draws it.
        bool rendered = false;
        std::uint64_t frames = 0;
        double simulated = 0.0;
        while (simulated + Time::Tolerance < options.Seconds) {
            run.FeedInput(simulated);
            // True when the coming frame reaches the end: for 1 second at 1/40 s, after 39 frames
            // (39 + 1) / 40 = 1, so the hook is set for the 40th.
            if (static_cast<double>(frames + 1) * GameSession::FrameSeconds + Time::Tolerance >=
                options.Seconds) {
                scene.SetRenderHook([&] {
                    renderer.Render(scene, target, GameSession::FrameSeconds);
                    rendered = true;
                });
            }
            run.Game().StepFrame(GameSession::FrameSeconds);
            ++frames;
            // Multiplied from the count instead of summed, so rounding does not build up over a
            // long run.
            simulated = static_cast<double>(frames) * GameSession::FrameSeconds;
        }
        run.MakeStoreDurable();
        // Covers a run of 0 seconds, whose loop never starts, and a last frame that did not call
        // the hook.
        if (!rendered) {
            renderer.Render(scene, target, GameSession::FrameSeconds);
        }
        WritePng(*options.ScreenshotPath, target.Size(), target.ReadPixels());
        out << "roomfall: wrote " << options.ScreenshotPath->string() << " after " << frames << " frames\n";
        return 0;
    });
}

} // namespace roomfall
