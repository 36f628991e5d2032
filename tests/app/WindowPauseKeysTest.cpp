/*
 * Sends SDL events to WindowPauseKeys and reads the result from the level's GameCanvas. The
 * fixture starts a session and brings it into play, then a test hands events to Handle together
 * with the scene and steps a frame before it asks whether the game is paused. One test takes
 * single events from a table, the other a sequence within one session.
 */
#include "app/WindowPauseKeys.h"

#include "app/SdlTestEvents.h"
#include "flow/GameCanvas.h"
#include "flow/GameSessionFixture.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace roomfall {
namespace {

SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

class WindowPauseKeysTest : public GameSessionFixture {
protected:
    // The sequence test starts from this session; the table test replaces it with a new one for
    // each row.
    void SetUp() override {
        StartSession();
        StepFrames(2);
    }

    bool Paused() { return GetScene().FindObjectOfType<GameCanvas>()->IsPaused(); }
};

TEST_F(WindowPauseKeysTest, EscapeAndTheLossOfAttentionPauseALevelInPlayUnlessTheRunIsReplayable) {
    struct Case {
        const char* Name;
        SDL_Event Event;
        bool Replayable;
        bool Paused;
        // Escape is the window's alone; every other event goes on to the pointer too.
        bool Consumed;
    };
    const Case cases[] = {
        {"Escape", Key(SDLK_ESCAPE), false, true, true},
        {"a held Escape's repeat", Key(SDLK_ESCAPE, 1), false, false, false},
        {"another key", Key(SDLK_SPACE), false, false, false},
        {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), false, true, false},
        {"focus gained", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false, false, false},
        {"going to the background", AppEvent(SDL_APP_WILLENTERBACKGROUND), false, true, false},
        {"Escape in a replayable run", Key(SDLK_ESCAPE), true, false, true},
        {"focus lost in a replayable run", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Without a new session, a pause left by one row would carry over into the next.
        StartSession();
        StepFrames(2);
        ASSERT_FALSE(Paused());

        // The answer and the pause are checked apart because they can differ: Escape in a
        // replayable run is consumed yet pauses nothing, while a lost focus pauses and is passed
        // on.
        EXPECT_EQ(WindowPauseKeys(c.Replayable).Handle(c.Event, GetScene()), c.Consumed);
        StepFrames(1);

        EXPECT_EQ(Paused(), c.Paused);
    }
}

TEST_F(WindowPauseKeysTest, EscapeClosesThePauseItOpenedAndALostFocusNeverDoes) {
    const WindowPauseKeys keys(false);
    keys.Handle(Key(SDLK_ESCAPE), GetScene());
    StepFrames(1);
    ASSERT_TRUE(Paused());

    // If a lost focus toggled the pause as Escape does, this event would resume the game.
    keys.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), GetScene());
    StepFrames(1);
    EXPECT_TRUE(Paused()) << "losing the focus again keeps the pause";

    keys.Handle(Key(SDLK_ESCAPE), GetScene());
    StepFrames(1);
    EXPECT_FALSE(Paused());
}

} // namespace
} // namespace roomfall
