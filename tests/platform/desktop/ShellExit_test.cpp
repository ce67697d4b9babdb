// Ending a run while the image loader thread uploads, at many moments: the shell's shutdown lets
// an upload in progress finish before the upload context goes, later uploads are dropped, and no
// run hangs at exit. Offscreen driver, frames back to back as in `runa --headless --fast`.
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/render/Image.h"
#include "engine/render/ImageLoader.h"
#include "platform/desktop/DesktopShell.h"
#include "platform/desktop/FilePlatform.h"
#include "tests/platform/desktop/ShellTestSupport.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestTexture.h"

namespace {

using ShellTest::ManualClock;
using ShellTest::RecordingApp;

// Ends the test program with a message naming the run when that run has not ended in a minute,
// rather than leave a hang at exit to the test runner's time-out with nothing said.
class HangGuard {
  public:
    explicit HangGuard(std::string what) : what_(std::move(what)), thread_([this] { watch(); }) {}
    ~HangGuard() {
        {
            std::lock_guard<std::mutex> hold(lock_);
            done_ = true;
        }
        ended_.notify_all();
        thread_.join();
    }

  private:
    void watch() {
        std::unique_lock<std::mutex> hold(lock_);
        if (!ended_.wait_for(hold, std::chrono::minutes(1), [&] { return done_; })) {
            std::fprintf(stderr, "hung: %s\n", what_.c_str());
            std::_Exit(1);
        }
    }

    std::string what_;
    std::mutex lock_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_;
};

// A loader thread that begins an upload and keeps it open until the shell's shutdown has begun
// (the platform is being removed), then finishes it: the moment the shutdown must wait for.
class LateUpload {
  public:
    // Returns once the upload is open.
    LateUpload() {
        std::unique_lock<std::mutex> hold(lock_);
        thread_ = std::thread([this, shellPlatform = Mako::platform()] { upload(shellPlatform); });
        opened_.wait(hold, [&] { return open_; });
    }
    ~LateUpload() { thread_.join(); }

  private:
    void upload(Mako::IPlatform* shellPlatform) {
        Mako::UploadLock oneAtATime;
        Mako::enableTextureContext();
        MakoTest::TestTexture texture(4, 4, MakoTest::Pixel{0, 200, 100, 255});
        {
            std::lock_guard<std::mutex> hold(lock_);
            open_ = true;
        }
        opened_.notify_all();
        while (Mako::platform() == shellPlatform) {
            std::this_thread::yield();
        }
        Mako::disableTextureContext();
    }

    std::mutex lock_;
    std::condition_variable opened_;
    bool open_ = false;
    std::thread thread_;
};

TEST(ShellExit, RunsEndedAtAnyMomentWhileImagesUploadNeverHang) {
    MakoTest::TempDir data;
    const MakoTest::Bytes png =
        MakoTest::encodePng(128, 128, MakoTest::solidRgba(128, 128, 200, 40, 40, 255));
    data.write("picture.png", {reinterpret_cast<const char*>(png.data()), png.size()});
    FilePlatform files(data.path() + "/", data.path());

    for (int frames = 1; frames <= 10; ++frames) {
        HangGuard guard("the run of " + std::to_string(frames) + " frames did not end");
        std::vector<std::unique_ptr<Mako::Image>> images;
        std::unique_ptr<LateUpload> lateUpload;
        {
            RecordingApp app;
            int frame = 0;
            // Every frame hands the image loader thread another picture, as a game loading its
            // bundle behind the first frames does, and the last one also leaves an upload open.
            app.onUpdate = [&] {
                images.push_back(std::make_unique<Mako::Image>());
                images.back()->load("picture.png");
                if (++frame == frames) {
                    lateUpload = std::make_unique<LateUpload>();
                }
            };
            ShellOptions options = ShellTest::offscreenOptions();
            options.frames = frames;
            options.fast = true;
            ManualClock clock;
            DesktopShell shell(app, options, clock, &files);
            shell.launch();
            EXPECT_EQ(shell.run(), 0);
        }
        lateUpload.reset();
        // Each picture waits for its load: those still queued after the shell went are read
        // without a platform and dropped.
        images.clear();
    }
}

}  // namespace
