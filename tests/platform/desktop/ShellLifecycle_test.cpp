// The shell's start-up order, life-cycle events around pausing, the frame loop's schedule and the
// re-bind after an upload, driven on SDL's offscreen driver with a clock moved by hand.
#include <EGL/egl.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/Platform.h"
#include "platform/desktop/DesktopShell.h"
#include "tests/platform/desktop/ShellTestSupport.h"

namespace {

using Lines = std::vector<std::string>;
using ShellTest::ManualClock;
using ShellTest::RecordingApp;

class ShellLifecycle : public ::testing::Test {
  protected:
    void SetUp() override {
        shell_ =
            std::make_unique<DesktopShell>(app_, ShellTest::offscreenOptions(), clock_, nullptr);
        shell_->launch();
    }

    void push(SDL_WindowEventID id) {
        SDL_Event event = ShellTest::windowEvent(*shell_, id);
        SDL_PushEvent(&event);
    }

    // Turns the loop `frames` times; each turn waits for a deadline, then ticks.
    void run(int turns) {
        for (int i = 0; i < turns; ++i) {
            ASSERT_TRUE(shell_->runOnce());
        }
    }

    RecordingApp app_;
    ManualClock clock_;
    std::unique_ptr<DesktopShell> shell_;
};

TEST_F(ShellLifecycle, StartsWithSizeThenInitThenOneFrameThenFinishedLaunching) {
    EXPECT_EQ(app_.take(),
              (Lines{"init en 960x540", "update", "render", "applicationDidFinishLaunching"}));
    run(1);
    EXPECT_EQ(app_.take(), (Lines{"update", "render"}));
    EXPECT_EQ(app_.platformView, &shell_->view());
    EXPECT_EQ(Mako::platform() != nullptr, true);
}

TEST_F(ShellLifecycle, ResignAndBecomeActiveArePairedAroundThePause) {
    app_.view = &shell_->view();
    app_.take();
    push(SDL_WINDOWEVENT_FOCUS_LOST);
    run(3);
    // The event reaches the game before the frames stop; none run while paused.
    EXPECT_EQ(app_.take(), (Lines{"applicationWillResignActive (running)"}));
    EXPECT_TRUE(shell_->view().paused());

    // A second loss of focus while inactive is not a second resign.
    push(SDL_WINDOWEVENT_FOCUS_LOST);
    run(1);
    EXPECT_EQ(app_.take(), Lines{});

    push(SDL_WINDOWEVENT_FOCUS_GAINED);
    push(SDL_WINDOWEVENT_FOCUS_GAINED);
    run(1);
    // The frames are back on before the event; the first frame follows at the next deadline.
    EXPECT_EQ(app_.take(),
              (Lines{"applicationDidBecomeActive (running)", "update", "render rebinds=0"}));
}

TEST_F(ShellLifecycle, WindowEventsMapToTheApplicationStates) {
    struct Case {
        const char* name;
        std::vector<SDL_WindowEventID> events;
        Lines expected;
    };
    const Case cases[] = {
        {"minimise then restore with focus",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
         {"applicationWillResignActive", "applicationDidEnterBackground",
          "applicationWillEnterForeground", "applicationDidBecomeActive"}},
        {"focus lost, then minimised",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED},
         {"applicationWillResignActive", "applicationDidEnterBackground"}},
        {"focus back before the restore",
         {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_RESTORED},
         {"applicationWillEnterForeground", "applicationDidBecomeActive"}},
        {"hidden and shown again",
         {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_FOCUS_GAINED},
         {"applicationWillResignActive", "applicationDidEnterBackground",
          "applicationWillEnterForeground", "applicationDidBecomeActive"}},
        {"events that change nothing",
         {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_FOCUS_GAINED},
         {}},
    };
    app_.take();
    for (const Case& c : cases) {
        for (SDL_WindowEventID id : c.events) {
            shell_->handleEvent(ShellTest::windowEvent(*shell_, id));
        }
        EXPECT_EQ(app_.take(), c.expected) << c.name;
    }
}

TEST_F(ShellLifecycle, ClosingTheWindowTerminatesOnceAndEndsTheLoop) {
    app_.take();
    push(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(shell_->runOnce());
    EXPECT_FALSE(shell_->runOnce());
    EXPECT_EQ(app_.take(), (Lines{"applicationWillTerminate"}));
    EXPECT_TRUE(shell_->finished());
}

TEST_F(ShellLifecycle, FramesKeepToTheGridAndSkipWhatASlowFrameMissed) {
    const double period = FramePacer::kFramePeriod;
    std::vector<double> frameTimes;
    int slowFrame = 3;
    app_.onUpdate = [&] {
        frameTimes.push_back(clock_.now());
        // One frame takes three and a half periods.
        if (--slowFrame == 0) {
            clock_.advance(3.5 * period);
        }
    };
    run(6);
    ASSERT_EQ(frameTimes.size(), 6u);
    const double start = frameTimes[0] - period;
    // Grid points 1, 2, 3 run; 3 overruns until 6.5, so 4, 5 and 6 are dropped (no burst) and
    // the frames go on at 7, 8, 9.
    const double expected[] = {1, 2, 3, 7, 8, 9};
    for (size_t i = 0; i < frameTimes.size(); ++i) {
        EXPECT_NEAR((frameTimes[i] - start) / period, expected[i], 1e-6) << "frame " << i;
    }
}

TEST_F(ShellLifecycle, AnUploadMakesExactlyOneRebindBetweenUpdateAndRender) {
    app_.view = &shell_->view();
    int turn = 0;
    app_.onUpdate = [&] {
        // In the second frame's update, a loader thread uploads through the upload context.
        if (++turn == 2) {
            std::thread loader([] {
                Mako::enableTextureContext();
                Mako::disableTextureContext();
            });
            loader.join();
        }
    };
    app_.take();
    run(3);
    EXPECT_EQ(app_.take(), (Lines{"update", "render rebinds=0", "update", "render rebinds=1",
                                  "update", "render rebinds=1"}));

    // An upload between two frames is picked up by the next one, again once.
    std::thread loader([] {
        Mako::enableTextureContext();
        Mako::disableTextureContext();
    });
    loader.join();
    run(2);
    EXPECT_EQ(app_.take(), (Lines{"update", "render rebinds=2", "update", "render rebinds=2"}));
}

TEST_F(ShellLifecycle, AContextReleasedBehindSdlsBackIsBoundAgainForTheFrame) {
    // As a GTK pump in the same process does: SDL still believes the context is current.
    eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    EGLContext inUpdate = EGL_NO_CONTEXT;
    app_.onUpdate = [&] { inUpdate = eglGetCurrentContext(); };
    run(1);
    EXPECT_EQ(inUpdate, static_cast<EGLContext>(shell_->view().context()));
}

TEST(ShellLifecycleHeadless, RunsTheGivenFramesThenTerminates) {
    RecordingApp app;
    ManualClock clock;
    ShellOptions options = ShellTest::offscreenOptions();
    options.frames = 3;
    DesktopShell shell(app, options, clock, nullptr);
    shell.launch();
    EXPECT_EQ(shell.run(), 0);
    EXPECT_EQ(shell.view().framesDrawn(), 3);
    EXPECT_EQ(app.take(),
              (Lines{"init en 960x540", "update", "render", "applicationDidFinishLaunching",
                     "update", "render", "update", "render", "applicationWillTerminate"}));
}

}  // namespace
