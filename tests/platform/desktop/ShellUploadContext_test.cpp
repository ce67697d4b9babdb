// The loader thread's upload context: a texture uploaded on a loader thread through the engine's
// platform calls is drawn by the main context in the next frame, on X11 (under an Xvfb server of
// the test's own) and on SDL's offscreen driver, whose surfaceless bind does not work.
#include <EGL/egl.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "platform/desktop/DesktopShell.h"
#include "tests/platform/desktop/ShellTestSupport.h"
#include "tests/support/PixelChecks.h"
#include "tests/support/TestTexture.h"

namespace {

using MakoTest::Pixel;
using ShellTest::ManualClock;
using ShellTest::RecordingApp;
using ShellTest::ScopedEnv;

class ShellUploadContext : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        if (!onX11()) {
            return;
        }
        if (!ShellTest::installed("Xvfb")) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        xvfb_ = std::make_unique<ShellTest::XvfbServer>();
        ASSERT_TRUE(xvfb_->running()) << "Xvfb did not start";
        display_ = std::make_unique<ScopedEnv>("DISPLAY", xvfb_->display().c_str());
    }

    bool onX11() const { return GetParam() == "x11"; }

    std::unique_ptr<ShellTest::XvfbServer> xvfb_;
    std::unique_ptr<ScopedEnv> display_;
    ScopedEnv noWayland_{"WAYLAND_DISPLAY", nullptr};
    ScopedEnv noDriver_{"SDL_VIDEODRIVER", nullptr};
};

TEST_P(ShellUploadContext, LoaderThreadUploadsATextureTheMainContextDraws) {
    RecordingApp app;
    ManualClock clock;
    ShellOptions options = onX11() ? ShellOptions() : ShellTest::offscreenOptions();
    DesktopShell shell(app, options, clock, nullptr);
    shell.launch();
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), GetParam().c_str());
    // Only where SDL cannot bind without a surface does the loader get a window of its own.
    EXPECT_EQ(shell.view().textureContext().usesOwnWindow(), !onX11());

    std::unique_ptr<MakoTest::TestTexture> texture;
    EGLContext onLoader = EGL_NO_CONTEXT;
    EGLContext afterDisable = EGL_NO_CONTEXT;
    std::thread loader([&] {
        Mako::enableTextureContext();
        onLoader = eglGetCurrentContext();
        texture = std::make_unique<MakoTest::TestTexture>(4, 4, Pixel{0, 200, 100, 255});
        Mako::disableTextureContext();
        afterDisable = eglGetCurrentContext();
    });
    loader.join();
    EXPECT_NE(onLoader, EGL_NO_CONTEXT);
    EXPECT_NE(onLoader, static_cast<EGLContext>(shell.view().context()));
    EXPECT_EQ(afterDisable, EGL_NO_CONTEXT);

    MakoTest::TestImage frame;
    app.onRender = [&] {
        Mako::Renderer& renderer = *app.renderer();
        renderer.clear(0.0f, 0.0f, 0.0f);
        const Mako::QuadCorners corners = {100, 50, 300, 50, 300, 150, 100, 150};
        renderer.drawTexturedQuad(texture->image, Mako::Rect{0, 0, 4, 4}, corners);
        renderer.flush();
        frame = ShellTest::readFrame(shell.view());
    };
    ASSERT_TRUE(shell.runOnce());
    EXPECT_EQ(shell.view().rebindCount(), 1);
    EXPECT_TRUE(MakoTest::pixelsMatch(frame,
                                      {{200, 100, {0, 200, 100, 255}},
                                       {101, 51, {0, 200, 100, 255}},
                                       {50, 100, {0, 0, 0, 255}},
                                       {200, 200, {0, 0, 0, 255}}},
                                      GetParam()));
    texture.reset();
}

INSTANTIATE_TEST_SUITE_P(Drivers, ShellUploadContext, ::testing::Values("offscreen", "x11"),
                         [](const auto& param) { return param.param; });

}  // namespace
