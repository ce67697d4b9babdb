// Mouse and touch-screen events pushed into SDL's queue come out of the shell as touch batches in
// points, with their phases, times and tap counts, on SDL's offscreen driver at 1 and 2 pixels a
// point.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include "engine/math/Color.h"
#include "engine/platform/Webview.h"
#include "engine/render/Renderer.h"
#include "platform/desktop/DesktopShell.h"
#include "tests/platform/desktop/ShellTestSupport.h"

namespace {

using Lines = std::vector<std::string>;
using Mako::TouchPhase;
using ShellTest::ManualClock;
using ShellTest::RecordingApp;

SDL_Event mouseButton(bool down, int x, int y, Uint32 timestampMs, Uint8 clicks = 1,
                      Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.timestamp = timestampMs;
    event.button.which = which;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = clicks;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotion(int x, int y, Uint32 timestampMs, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.timestamp = timestampMs;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, Uint32 timestampMs,
                 SDL_TouchID device = 7) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.timestamp = timestampMs;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

class ShellInput : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        shell_ = std::make_unique<DesktopShell>(app_, ShellTest::offscreenOptions(scale()), clock_,
                                                nullptr);
        shell_->launch();
        app_.take();
    }

    int scale() const { return GetParam(); }

    // Pushes the events through SDL's queue and lets the shell read them. SDL stamps pushed
    // events with its own clock, so tests of times hand the events over directly instead.
    void deliver(std::vector<SDL_Event> events, bool throughQueue = true) {
        for (SDL_Event& event : events) {
            if (throughQueue) {
                ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
            } else {
                shell_->handleEvent(event);
            }
        }
        shell_->pumpEvents();
    }

    // `time` -1: not checked (the event went through SDL's queue).
    void expectTouch(size_t index, const char* kind, float x, float y, TouchPhase phase, int time,
                     int taps) {
        ASSERT_LT(index, app_.touches.size());
        const RecordingApp::Received& got = app_.touches[index];
        EXPECT_EQ(got.kind, kind) << "touch " << index;
        ASSERT_EQ(got.list.touches.size(), 1u) << "touch " << index;
        const Mako::Touch& touch = got.list.touches[0];
        EXPECT_FLOAT_EQ(touch.x, x) << "touch " << index;
        EXPECT_FLOAT_EQ(touch.y, y) << "touch " << index;
        EXPECT_EQ(touch.phase, phase) << "touch " << index;
        if (time >= 0) {
            EXPECT_EQ(touch.time, time) << "touch " << index;
        }
        EXPECT_EQ(touch.tapCount, taps) << "touch " << index;
        // The primary touch carries the position only; the rest stays zero.
        EXPECT_FLOAT_EQ(got.list.primary.x, x);
        EXPECT_FLOAT_EQ(got.list.primary.y, y);
        EXPECT_EQ(static_cast<int>(got.list.primary.phase), 0);
        EXPECT_EQ(got.list.primary.time, 0);
        EXPECT_EQ(got.list.primary.tapCount, 0);
    }

    RecordingApp app_;
    ManualClock clock_;
    std::unique_ptr<DesktopShell> shell_;
};

TEST_P(ShellInput, MouseDragBecomesBeganMovedEndedInPoints) {
    const int s = scale();
    EXPECT_EQ(shell_->view().geometry().windowWidth, 960 * s);
    // Hovering before the press is not a touch; window coordinates are pixels here.
    deliver({mouseMotion(10 * s, 10 * s, 900), mouseButton(true, 200 * s, 100 * s, 1500),
             mouseMotion(250 * s, 120 * s, 2100), mouseButton(false, 300 * s, 130 * s, 3999, 2)},
            false);
    EXPECT_EQ(app_.take(), (Lines{"began", "moved", "ended"}));
    expectTouch(0, "began", 200, 100, TouchPhase::Began, 1, 1);
    expectTouch(1, "moved", 250, 120, TouchPhase::Moved, 2, 1);
    expectTouch(2, "ended", 300, 130, TouchPhase::Ended, 3, 2);
}

TEST_P(ShellInput, FingersBecomeTouchesAndSynthesisedDuplicatesAreIgnored) {
    deliver({
        finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f, 1000),
        // What SDL makes of the same finger for programs that only read the mouse.
        mouseButton(true, 480, 135, 1000, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        finger(SDL_FINGERDOWN, 2, 0.1f, 0.9f, 1000),
        finger(SDL_FINGERMOTION, 1, 0.75f, 0.5f, 2000),
        // What SDL makes of the mouse for programs that only read touches.
        finger(SDL_FINGERDOWN, 0, 0.3f, 0.3f, 2000, SDL_MOUSE_TOUCHID),
        finger(SDL_FINGERUP, 1, 0.75f, 0.5f, 2500),
        // A finger that never went down here does not end.
        finger(SDL_FINGERUP, 9, 0.2f, 0.2f, 2500),
    });
    EXPECT_EQ(app_.take(), (Lines{"began", "began", "moved", "ended"}));
    expectTouch(0, "began", 480, 135, TouchPhase::Began, -1, 1);
    expectTouch(1, "began", 96, 486, TouchPhase::Began, -1, 1);
    expectTouch(2, "moved", 720, 270, TouchPhase::Moved, -1, 1);
    expectTouch(3, "ended", 720, 270, TouchPhase::Ended, -1, 1);
}

TEST_P(ShellInput, OtherButtonsAndUnmatchedReleasesAreNoTouches) {
    deliver({mouseButton(true, 10, 10, 0, 1, SDL_BUTTON_RIGHT),
             mouseButton(false, 10, 10, 0, 1, SDL_BUTTON_RIGHT), mouseButton(false, 10, 10, 0),
             mouseButton(true, 10, 10, 0), mouseButton(true, 12, 12, 0)});
    EXPECT_EQ(app_.take(), (Lines{"began"}));
}

TEST_P(ShellInput, LosingTheFocusWhilePressedCancelsTheTouchesFirst) {
    const int s = scale();
    deliver({mouseButton(true, 40 * s, 60 * s, 5000), mouseMotion(44 * s, 66 * s, 5100),
             finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f, 5200),
             ShellTest::windowEvent(*shell_, SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_EQ(app_.take(),
              (Lines{"began", "moved", "began", "cancelled", "applicationWillResignActive"}));
    const RecordingApp::Received& cancelled = app_.touches.back();
    ASSERT_EQ(cancelled.list.touches.size(), 2u);
    EXPECT_FLOAT_EQ(cancelled.list.touches[0].x, 44);
    EXPECT_FLOAT_EQ(cancelled.list.touches[0].y, 66);
    EXPECT_EQ(cancelled.list.touches[0].phase, TouchPhase::Cancelled);
    EXPECT_FLOAT_EQ(cancelled.list.touches[1].x, 480);
    EXPECT_EQ(cancelled.list.touches[1].phase, TouchPhase::Cancelled);
    EXPECT_FLOAT_EQ(cancelled.list.primary.x, 44);

    // The release that follows in another window is no touch; nothing is left to cancel.
    deliver({mouseButton(false, 50, 50, 6000),
             ShellTest::windowEvent(*shell_, SDL_WINDOWEVENT_FOCUS_GAINED),
             ShellTest::windowEvent(*shell_, SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_EQ(app_.take(), (Lines{"applicationDidBecomeActive", "applicationWillResignActive"}));
}

TEST_P(ShellInput, WhileTheLeaderboardPageIsOpenTheGameGetsNoTouchesAndKeepsItsFrames) {
    const int s = scale();
    deliver({mouseButton(true, 40 * s, 60 * s, 5000)});
    // As opening the page leaves it (a headless shell has no page view to open).
    Mako::Webview::isOpen = true;
    deliver({mouseMotion(44 * s, 66 * s, 5100), mouseButton(false, 44 * s, 66 * s, 5200),
             mouseButton(true, 10, 10, 5300), finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f, 5400),
             ShellTest::windowEvent(*shell_, SDL_WINDOWEVENT_FOCUS_LOST)});
    const bool ran = shell_->runOnce();
    Mako::Webview::isOpen = false;
    // The touch held when the page opened is cancelled; the page's focus is no resign.
    EXPECT_TRUE(ran);
    EXPECT_EQ(app_.take(), (Lines{"began", "cancelled", "update", "render"}));

    deliver({finger(SDL_FINGERUP, 3, 0.5f, 0.5f, 6000), mouseButton(true, 10 * s, 20 * s, 6100),
             ShellTest::windowEvent(*shell_, SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_EQ(app_.take(), (Lines{"began", "cancelled", "applicationWillResignActive"}));
}

TEST_P(ShellInput, AWindowOfAnotherShapeShowsTheViewCentredAndTouchesFollowIt) {
    const int s = scale();
    // Wider than the view's shape: the view keeps its height and sits between two bars.
    SDL_SetWindowSize(shell_->view().window(), 1200 * s, 540 * s);
    shell_->pumpEvents();
    const ViewGeometry& geometry = shell_->view().geometry();
    EXPECT_EQ(geometry.pointWidth, 960);
    EXPECT_EQ(geometry.pixelWidth, 960 * s);
    EXPECT_EQ(geometry.offsetX, 120 * s);
    EXPECT_EQ(geometry.offsetY, 0);

    deliver({mouseButton(true, 220 * s, 50 * s, 0)});
    ASSERT_EQ(app_.touches.size(), 1u);
    EXPECT_FLOAT_EQ(app_.touches[0].list.touches[0].x, 100);
    EXPECT_FLOAT_EQ(app_.touches[0].list.touches[0].y, 50);

    std::uint8_t inside[4] = {}, outside[4] = {};
    app_.onRender = [&] {
        Mako::Color red;
        red.setRGB(0xff0000);
        const Mako::QuadCorners corners = {0, 0, 10, 0, 10, 10, 0, 10};
        app_.renderer()->clear(0, 0, 0);
        app_.renderer()->drawFilledQuad(red, corners);
        // GL rows count from the bottom of the drawable.
        const int row = 540 * s - 5 * s;
        glReadPixels(125 * s, row, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, inside);
        glReadPixels(115 * s, row, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, outside);
    };
    ASSERT_TRUE(shell_->runOnce());
    EXPECT_EQ(inside[0], 255);
    EXPECT_EQ(outside[0], 0);
}

INSTANTIATE_TEST_SUITE_P(PixelsPerPoint, ShellInput, ::testing::Values(1, 2),
                         [](const auto& param) { return "scale" + std::to_string(param.param); });

}  // namespace
