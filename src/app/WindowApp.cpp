#include "app/WindowApp.h"

#include "app/HeadlessOptions.h"
#include "app/LocalSession.h"
#include "app/WindowPauseKeys.h"
#include "app/WindowPointer.h"
#include "platform/graphics/Letterbox.h"
#include "platform/render/GlWindow.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SceneRenderer.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>

namespace roomfall {

namespace {

using Clock = std::chrono::steady_clock;

// A frame that stalls (a dragged window, a breakpoint) counts as at most this much time.
constexpr double MaxRealDelta = 0.1;
constexpr int Multisamples = 4;

bool IsKeyPress(const SDL_Event& event, SDL_Keycode key) {
    return event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == key;
}

// Hands every waiting window event to the one it is for; false once the window is closed.
bool HandleWindowEvents(LocalSession& run, SceneRenderer& renderer, const WindowPauseKeys& pauseKeys,
                        WindowPointer& pointer, const GlWindow& window) {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            open = false;
        } else if (IsKeyPress(event, SDLK_F3)) {
            renderer.ShowOverlay(!renderer.OverlayShown());
        } else if (!pauseKeys.Handle(event, run.Game().GetScene())) {
            // An app in the background may be closed without a word: what it saved is made
            // durable now, whether or not the game pauses.
            if (WindowPauseKeys::InterruptsPlay(event)) {
                run.MakeStoreDurable();
            }
            // Every event but Escape goes on to the pointer, which ends a drag that the
            // lost focus or the background cut short.
            pointer.Handle(event, window.WindowSize());
        }
    }
    return open;
}

} // namespace

int RunWindow(const HeadlessOptions& options, std::ostream&, std::ostream& err) {
    return RunReportingErrors(err, [&] {
        LocalSession run(options, err);
        if (const std::string silentBecause = run.Game().UseAudioDevice(); !silentBecause.empty()) {
            err << "roomfall: playing without sound: " << silentBecause << '\n';
        }
        GlWindowSettings settings;
        settings.Gles = options.Gles;
        settings.Size = options.WindowSize;
        settings.MaxFrameRate = 1.0 / GameSession::FrameSeconds;
        GlWindow window(settings);
        SceneRenderer renderer(window.Dialect(), ROOMFALL_FONT_FILE);
        RenderTarget target(Letterbox(window.DrawableSize()).Size(), Multisamples);
        // A recorded run is one that an input script can replay: the mouse does not hover, neither
        // Escape nor the loss of focus pauses (the HUD's pause control does), and every frame steps
        // exactly the frame time of a headless run, whatever the real time.
        const bool replayable = run.Records();
        WindowPointer pointer(run.Game().Pointer(), !replayable);
        const WindowPauseKeys pauseKeys(replayable);
        Scene& scene = run.Game().GetScene();
        double frameSeconds = GameSession::FrameSeconds;
        scene.SetRenderHook([&] { renderer.Render(scene, target, frameSeconds); });

        const auto frameLength = std::chrono::duration<double>(GameSession::FrameSeconds);
        std::uint64_t frames = 0;
        double runSeconds = 0.0;
        Clock::time_point previousStart = Clock::now();
        bool running = true;
        while (running) {
            const Clock::time_point frameStart = Clock::now();
            frameSeconds = std::chrono::duration<double>(frameStart - previousStart).count();
            previousStart = frameStart;
            run.FeedInput(runSeconds);
            running = HandleWindowEvents(run, renderer, pauseKeys, pointer, window);
            const Letterbox letterbox(window.DrawableSize());
            target.Resize(letterbox.Size());
            scene.SetScreenSize(letterbox.ScreenSize());
            const double delta =
                replayable ? GameSession::FrameSeconds : std::clamp(frameSeconds, 0.0, MaxRealDelta);
            run.Game().StepFrame(delta);
            ++frames;
            runSeconds =
                replayable ? static_cast<double>(frames) * GameSession::FrameSeconds : runSeconds + delta;
            target.ShowInWindow(window.DrawableSize(), letterbox.BottomLeftOrigin());
            // Shown no sooner than a frame's length after it began: in step with the display, it
            // shows at the refresh it is due for and the next frame begins there, so frames stay
            // evenly apart (every second refresh at 60 Hz) and the time each steps is the time it
            // stays on screen.
            std::this_thread::sleep_until(frameStart +
                                          std::chrono::duration_cast<Clock::duration>(frameLength));
            window.Present();
        }
        run.MakeStoreDurable();
        return 0;
    });
}

} // namespace roomfall
