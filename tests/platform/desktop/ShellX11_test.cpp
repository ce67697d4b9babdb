// A real window under an Xvfb server of the test's own: the picture on the display, taken with
// ImageMagick's import, equals the frame the engine rendered, pixel for pixel. And that server
// never outlives the test program, even one that is killed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "platform/desktop/DesktopShell.h"
#include "tests/platform/desktop/ShellTestSupport.h"
#include "tests/support/PixelChecks.h"

extern char** environ;

namespace {

using MakoTest::TestImage;
using ShellTest::ScopedEnv;

Mako::Sprite* box(Mako::Sprite& parent, float x, float y, float w, float h, std::uint32_t rgb) {
    auto* node = new Mako::Sprite();
    node->x = x;
    node->y = y;
    node->frameBox = {0, 0, w, h};
    node->fillColor.setRGB(rgb);
    parent.addChild(node);
    return node;
}

TestImage crop(const TestImage& image, int left, int top, int width, int height) {
    TestImage out{width, height, {}};
    for (int y = top; y < top + height; ++y) {
        const auto row = image.rgba.begin() + (static_cast<long>(y) * image.width + left) * 4;
        out.rgba.insert(out.rgba.end(), row, row + width * 4);
    }
    return out;
}

TEST(ShellX11, ScreenshotOfTheDisplayEqualsTheRenderedFrame) {
    if (!ShellTest::installed("Xvfb") || !ShellTest::installed("import")) {
        GTEST_SKIP() << "Xvfb or ImageMagick's import is not installed";
    }
    ShellTest::XvfbServer xvfb;
    ASSERT_TRUE(xvfb.running());
    ScopedEnv display("DISPLAY", xvfb.display().c_str());
    ScopedEnv noWayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnv noDriver("SDL_VIDEODRIVER", nullptr);

    // A known scene of nodes: four quarters, a half-transparent bar across them, a rotated square.
    Mako::Sprite scene;
    box(scene, 0, 0, 480, 270, 0xd03030);
    box(scene, 480, 0, 480, 270, 0x30a040);
    box(scene, 0, 270, 480, 270, 0x3050c0);
    box(scene, 480, 270, 480, 270, 0xe0c020);
    Mako::Sprite* bar = box(scene, 100, 240, 760, 60, 0x000000);
    bar->fillColor.a = 127.5f;
    Mako::Sprite* square = box(scene, 700, 400, 80, 80, 0xffffff);
    square->centerAnchor();
    square->rotation = 0.5f;

    ShellTest::RecordingApp app;
    ShellTest::ManualClock clock;
    DesktopShell shell(app, ShellOptions(), clock, nullptr);
    TestImage rendered;
    app.onRender = [&] {
        app.renderer()->clear(0, 0, 0);
        scene.render(*app.renderer());
        app.renderer()->flush();
        rendered = ShellTest::readFrame(shell.view());
    };
    shell.launch();
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    // The same picture several times over, so the one on the display is surely complete.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(shell.runOnce());
    }
    ASSERT_TRUE(MakoTest::pixelsMatch(rendered,
                                      {{100, 100, {0xd0, 0x30, 0x30, 255}},
                                       {800, 100, {0x30, 0xa0, 0x40, 255}},
                                       {100, 400, {0x30, 0x50, 0xc0, 255}},
                                       {900, 500, {0xe0, 0xc0, 0x20, 255}},
                                       {200, 250, {0x68, 0x18, 0x18, 255}, 1},
                                       {700, 400, {255, 255, 255, 255}}},
                                      "rendered"));

    const std::string shotPath = std::string(MAKO_TEST_OUTPUT_DIR) + "/ShellX11-display-" +
                                 xvfb.display().substr(1) + ".png";
    const std::string command =
        "import -display " + xvfb.display() + " -window root " + shotPath + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const TestImage screen = MakoTest::readPng(shotPath);
    ASSERT_EQ(screen.width, 1280);
    ASSERT_EQ(screen.height, 720);

    int left = 0, top = 0;
    SDL_GetWindowPosition(shell.view().window(), &left, &top);
    const TestImage onDisplay = crop(screen, left, top, rendered.width, rendered.height);
    const bool same = onDisplay.rgba == rendered.rgba;
    if (!same) {
        MakoTest::saveTestImage(rendered, "rendered");
        MakoTest::saveTestImage(onDisplay, "display");
    }
    EXPECT_TRUE(same) << "the window at (" << left << ", " << top << ") differs from the frame";
    std::remove(shotPath.c_str());
}

// Whether the process is gone (or only waits to be reaped).
bool ended(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return true;
    }
    const size_t paren = line.rfind(')');
    return paren != std::string::npos && line.compare(paren + 1, 3, " Z ") == 0;
}

// A test program killed by a crash or by CTest's time-out runs no destructor: its Xvfb must end
// with it rather than stay behind for ever. The program killed is this test program, run again
// for this test alone with a file named in its environment, where it notes its server's id.
TEST(ShellX11, XvfbEndsWithAKilledTestProgram) {
    constexpr const char* kPidFileVariable = "RUNA_TEST_XVFB_PID_FILE";
    if (const char* pidFile = std::getenv(kPidFileVariable)) {
        ShellTest::XvfbServer xvfb;
        std::ofstream(pidFile) << xvfb.pid() << "\n";
        raise(SIGKILL);
    }
    if (!ShellTest::installed("Xvfb")) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    const std::string pidFile = std::string(MAKO_TEST_OUTPUT_DIR) + "/xvfb-of-killed-test.pid";
    std::remove(pidFile.c_str());
    const std::string filter =
        std::string("--gtest_filter=") +
        testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "." +
        testing::UnitTest::GetInstance()->current_test_info()->name();
    int status = 0;
    {
        ScopedEnv pidFileVariable(kPidFileVariable, pidFile.c_str());
        const char* argv[] = {"/proc/self/exe", filter.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = -1;
        const int spawned = posix_spawn(&child, argv[0], &actions, nullptr,
                                        const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        ASSERT_EQ(spawned, 0);
        ASSERT_EQ(waitpid(child, &status, 0), child);
    }
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    int pid = 0;
    std::ifstream(pidFile) >> pid;
    std::remove(pidFile.c_str());
    ASSERT_GT(pid, 0) << "the killed program did not start Xvfb";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!ended(pid) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const bool gone = ended(pid);
    if (!gone) {
        kill(pid, SIGKILL);
    }
    EXPECT_TRUE(gone) << "Xvfb " << pid << " outlived the test program that started it";
}

}  // namespace
