// The run entry end to end on SDL's offscreen driver: command line, resource root, a scripted
// headless run with a tap and a screenshot; and the ways it refuses to start. Also the failure
// of a GL context that cannot be made.
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "platform/desktop/DesktopView.h"
#include "platform/desktop/RunApplication.h"
#include "tests/platform/desktop/ShellTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

using Lines = std::vector<std::string>;
using ShellTest::RecordingApp;
using ShellTest::ScopedEnv;

// Puts "runa" in front as argv[0] and ends the array with the null pointer that argv[argc] must
// hold; argc leaves that null out. For example {"--help"} becomes {"runa", "--help", nullptr} with
// argc 2. The strings are only borrowed for the call.
int run(RecordingApp& app, std::vector<const char*> args) {
    args.insert(args.begin(), "runa");
    args.push_back(nullptr);
    return runApplication(&app, static_cast<int>(args.size()) - 1, const_cast<char**>(args.data()));
}

// Members are built in declaration order, so store_ exists before storeFolder_ reads its path.
// They are destroyed in reverse, so RUNA_DATA_DIR is restored before the folder goes.
class ShellRunApplication : public ::testing::Test {
  protected:
    MakoTest::TempDir data_;
    MakoTest::TempDir store_;
    // The key-value store must never reach the real home folder.
    ScopedEnv storeFolder_{"RUNA_DATA_DIR", store_.path().c_str()};
    RecordingApp app_;
};

TEST_F(ShellRunApplication, HeadlessRunReplaysTapsAndWritesTheChosenFrame) {
    const std::string shot = data_.file("frame3.png");
    // Calls renderer() on each render, so the frame shot at 3 comes from the app's renderer.
    app_.onRender = [&] { app_.renderer(); };
    ASSERT_EQ(run(app_, {"--data", data_.path().c_str(), "--headless", "--fast", "--frames", "4",
                         "--tap", "2:100,50", "--shot", ("3:" + shot).c_str()}),
              0);
    // The run entry leaves the application it ran in currentApp.
    EXPECT_EQ(currentApp, &app_);
    // The resource root is the --data folder, joined to the relative name with a "/".
    EXPECT_EQ(Mako::App::resourcePath("default/x.json"), data_.path() + "/default/x.json");
    // The tap presses just before frame 2 and lets go just before frame 3.
    EXPECT_EQ(app_.take(),
              (Lines{"init en 960x540", "update", "render", "applicationDidFinishLaunching",
                     "began", "update", "render", "ended", "update", "render", "update", "render",
                     "applicationWillTerminate"}));
    // One list for "began" and one for "ended". The first holds the tap's point in view points, as
    // given on the command line.
    ASSERT_EQ(app_.touches.size(), 2u);
    EXPECT_FLOAT_EQ(app_.touches[0].list.touches[0].x, 100);
    EXPECT_FLOAT_EQ(app_.touches[0].list.touches[0].y, 50);
    // With no --size or --scale, the shot has the view's size, as init saw it.
    const MakoTest::TestImage image = MakoTest::readPng(shot);
    EXPECT_EQ(image.width, 960);
    EXPECT_EQ(image.height, 540);
}

// At --scale 2 the application still sees 720x540 points, while the shot is read in pixels: 720×2
// by 540×2, or 1440x1080.
TEST_F(ShellRunApplication, A43ViewAtTwoPixelsAPointKeepsItsSizeInPoints) {
    const std::string shot = data_.file("frame1.png");
    ASSERT_EQ(run(app_, {"--data", data_.path().c_str(), "--headless", "--fast", "--frames", "1",
                         "--size", "720x540", "--scale", "2", "--shot", ("1:" + shot).c_str()}),
              0);
    EXPECT_EQ(app_.take().front(), "init en 720x540");
    const MakoTest::TestImage image = MakoTest::readPng(shot);
    EXPECT_EQ(image.width, 1440);
    EXPECT_EQ(image.height, 1080);
}

// Bad options stop the run with status 2. A run with a display but no --headless, and no display
// to use, stops with status 1 and names --headless.
TEST_F(ShellRunApplication, RefusesToStartWithAReason) {
    struct Case {
        std::vector<const char*> args;
        bool noDisplay;
        int status;
        const char* says;
    };
    const std::string missing = data_.file("missing");
    const Case cases[] = {
        {{"--frames"}, false, 2, "--frames needs a value"},
        {{"--data", missing.c_str()}, false, 2, "no such folder"},
        {{"--data", data_.path().c_str()}, true, 1, "--headless"},
    };
    for (const Case& c : cases) {
        // WAYLAND_DISPLAY and SDL_VIDEODRIVER are unset, so DISPLAY alone decides whether a
        // display exists. All three are restored at the end of each pass.
        ScopedEnv display("DISPLAY", c.noDisplay ? nullptr : ":99");
        ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
        ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
        testing::internal::CaptureStderr();
        EXPECT_EQ(run(app_, c.args), c.status) << c.says;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
    // Nothing of the game ran.
    for (const std::string& line : app_.take()) {
        // rfind with position 0 tests whether the line starts with "init"; npos means it does not.
        EXPECT_EQ(line.rfind("init", 0), std::string::npos) << line;
    }
}

// --help prints to standard output, returns 0 and makes no call on the application.
TEST_F(ShellRunApplication, HelpExplainsTheHeadlessRun) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(run(app_, {"--help"}), 0);
    const std::string help = testing::internal::GetCapturedStdout();
    EXPECT_NE(help.find("--headless"), std::string::npos);
    EXPECT_NE(help.find("no display needed"), std::string::npos);
    EXPECT_TRUE(app_.take().empty());
}

TEST(ShellFailureDeathTest, AContextThatCannotBeMadeEndsTheProcessWithStatus1) {
    // The threadsafe style runs the test program again for the death test, rather than forking a
    // process that may have threads. The override priority makes SDL use the offscreen driver even
    // if the environment names another.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
            SDL_Init(SDL_INIT_VIDEO);
            ViewConfig config;
            // No driver offers this version of OpenGL ES.
            config.glMajor = 9;
            DesktopView view(config);
        },
        ::testing::ExitedWithCode(1), "\\[Shell\\] Failed to initialize OpenGLES 1.0 context");
}

}  // namespace
