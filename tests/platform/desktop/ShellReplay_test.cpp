// Headless replays end to end through the run entry: the same seed and taps give the same frames,
// pixel for pixel, whether the frames are paced or back to back; another seed gives other frames;
// and a resource group loading behind the frames completes at the same frame either way.
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/FrameClock.h"
#include "engine/input/Touch.h"
#include "engine/math/MathUtils.h"
#include "engine/resources/Resources.h"
#include "platform/desktop/DesktopShell.h"
#include "platform/desktop/RunApplication.h"
#include "tests/platform/desktop/ShellTestSupport.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestImage.h"

namespace shell_replay_test {

constexpr int kFrames = 12;
constexpr int kViewHeight = 540;
// Frames written and compared: the load's completion, the frame after the first tap, the last.
constexpr int kShotFrames[] = {2, 5, kFrames};
// Enough pictures that loading them takes the loader thread longer than a frame.
constexpr int kPictures = 8;

// An application whose frames show everything a replay pins: a backdrop that follows the frame
// clock, squares at places drawn by the random helper and by the raw generator, a mark where each
// touch began, and a bar from the frame its picture group completed.
class ReplayApp : private ShellTest::NullAudioBackend,
                  public Mako::App,
                  private Mako::IResourcesListener {
  public:
    void init(const std::string&) override {
        Mako::Resources::loadConfig("resources.json");
        Mako::Resources::addListener(this);
        Mako::Resources::loadGroup("pictures");
    }

    void update() override {
        Mako::tickTimers();
        ++frame_;
        Mako::Resources::update();
        squares_.clear();
        for (int i = 0; i < 6; ++i) {
            squares_.push_back({Mako::MathUtils::randomRange(0.0f, 900.0f),
                                Mako::MathUtils::randomRange(0.0f, 500.0f)});
        }
        squares_.push_back({static_cast<float>(Mako::MathUtils::randomInt() % 900),
                            static_cast<float>(Mako::MathUtils::randomInt() % 500)});
    }

    void render() override {
        const float shade = static_cast<float>(std::fmod(Mako::frameTotalSeconds() + 1.0, 1.0));
        glClearColor(shade, 0.2f, 0.3f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        for (const Point& square : squares_) {
            fill(square, 20, {1.0f, 0.8f, 0.0f});
        }
        for (const Point& tap : taps_) {
            fill(tap, 10, {1.0f, 1.0f, 1.0f});
        }
        if (loadedAt > 0) {
            fill({0.0f, 0.0f}, 40, {0.0f, 1.0f, 0.0f});
        }
        glDisable(GL_SCISSOR_TEST);
    }

    void touchesBegan(const Mako::TouchList& list) override {
        for (const Mako::Touch& touch : list.touches) {
            taps_.push_back({touch.x, touch.y});
        }
    }

    void onSystemEvent(const std::string& name, void*) override {
        // The view's context is still current: the pictures' textures go with it.
        if (name == kWillTerminate) {
            Mako::Resources::reset();
        }
    }

    // The frame whose update completed the group; 0 while it has not.
    int loadedAt = 0;

  private:
    struct Point {
        float x;
        float y;
    };
    struct Rgb {
        float r, g, b;
    };

    // A square of `side` points at (x, y) from the view's top-left; a point is a pixel here.
    static void fill(Point at, int side, Rgb color) {
        glScissor(static_cast<GLint>(at.x), kViewHeight - static_cast<GLint>(at.y) - side, side,
                  side);
        glClearColor(color.r, color.g, color.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void onLoadStart(std::string) override {}
    void onLoadComplete(std::string) override { loadedAt = frame_; }

    int frame_ = 0;
    std::vector<Point> squares_;
    std::vector<Point> taps_;
};

struct Outcome {
    int status = -1;
    int loadedAt = 0;
    std::vector<MakoTest::TestImage> shots;
};

class ShellReplay : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string list = R"({ "items": [)";
        // A picture that exists nowhere and a sound that does not decode still end their loads.
        list += R"({ "group": "pictures", "files": ["missing.png"] },)";
        list += R"({ "group": "pictures", "files": ["noise.wav"] })";
        MakoTest::Bytes rgba(256 * 256 * 4);
        for (std::size_t i = 0; i < rgba.size(); ++i) {
            rgba[i] = static_cast<std::uint8_t>(i * 2654435761u >> 13);
        }
        const MakoTest::Bytes png = MakoTest::encodePng(256, 256, rgba);
        for (int i = 0; i < kPictures; ++i) {
            const std::string name = "picture" + std::to_string(i) + ".png";
            data_.write("default/" + name, {reinterpret_cast<const char*>(png.data()), png.size()});
            list += R"(, { "group": "pictures", "files": [")" + name + R"("] })";
        }
        data_.write("default/resources.json", list + "] }");
        data_.write("default/noise.wav", "RIFF, but no wave");
        taps_ = data_.write("taps.txt", "# frame x y\n4 100 120\n9 600 300\n");
    }

    // One run of the application over the test's data, with the taps file, the shots of
    // kShotFrames and `extra` options.
    Outcome replay(std::vector<std::string> extra) {
        std::vector<std::string> args = {"runa",       "--data",   data_.path(),
                                         "--headless", "--frames", std::to_string(kFrames),
                                         "--taps",     taps_};
        for (const int frame : kShotFrames) {
            args.push_back("--shot");
            args.push_back(std::to_string(frame) + ":" + shotPath(frame));
        }
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);

        ReplayApp app;
        Outcome run;
        run.status = runApplication(&app, static_cast<int>(args.size()), argv.data());
        run.loadedAt = app.loadedAt;
        for (const int frame : kShotFrames) {
            run.shots.push_back(MakoTest::readPng(shotPath(frame)));
        }
        // Clocks and generator as a fresh process has them, for the next run and later tests.
        Mako::resetFrameClock();
        Mako::MathUtils::resetReseedCounter();
        Mako::MathUtils::seedGenerator(1);
        return run;
    }

    std::string shotPath(int frame) const {
        return data_.file("frame" + std::to_string(frame) + ".png");
    }

    MakoTest::TempDir data_;
    MakoTest::TempDir store_;
    // The key-value store must never reach the real home folder.
    ShellTest::ScopedEnv storeFolder_{"RUNA_DATA_DIR", store_.path().c_str()};
    std::string taps_;
};

TEST_F(ShellReplay, TheSameSeedAndTapsGiveTheSameFramesPacedOrBackToBack) {
    const Outcome fast = replay({"--seed", "7", "--fast"});
    const Outcome paced = replay({"--seed", "7"});
    const Outcome otherSeed = replay({"--seed", "8", "--fast"});
    for (const Outcome* run : {&fast, &paced, &otherSeed}) {
        ASSERT_EQ(run->status, 0);
        // Requested at start-up, waited for before frame 2, however slow the pictures.
        EXPECT_EQ(run->loadedAt, 2);
        for (const MakoTest::TestImage& shot : run->shots) {
            ASSERT_EQ(shot.width, 960);
        }
    }
    for (std::size_t i = 0; i < std::size(kShotFrames); ++i) {
        EXPECT_TRUE(fast.shots[i].rgba == paced.shots[i].rgba) << "frame " << kShotFrames[i];
        EXPECT_FALSE(fast.shots[i].rgba == otherSeed.shots[i].rgba) << "frame " << kShotFrames[i];
    }
    // The taps are in the pictures: the first tap's mark, white, from frame 4 on.
    EXPECT_EQ(fast.shots[1].at(102, 122), (MakoTest::Pixel{255, 255, 255, 255}));
}

TEST_F(ShellReplay, WithoutASeedAGroupStillCompletesAtTheSameFrame) {
    for (const bool fast : {true, false}) {
        const Outcome run =
            replay(fast ? std::vector<std::string>{"--fast"} : std::vector<std::string>{});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.loadedAt, 2) << (fast ? "back to back" : "paced");
    }
}

}  // namespace shell_replay_test
