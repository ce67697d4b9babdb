// The engine's platform calls while the platform is replaced: a call in progress keeps the old
// platform until it returns, an upload's disable reaches the platform its enable reached, and
// unpaired texture context calls are ignored.
#include "engine/platform/Platform.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Records the calls it serves; with a gate closed, a binary read waits inside the platform until
// the gate opens.
class GatedPlatform : public Mako::IPlatform {
  public:
    explicit GatedPlatform(std::string name) : name_(std::move(name)) {}

    std::string readTextFile(const std::string&) override { return name_; }
    std::vector<std::uint8_t> readBinaryFile(const std::string&) override {
        record("read");
        std::unique_lock<std::mutex> hold(lock_);
        opened_.wait(hold, [&] { return !closed_; });
        return {};
    }
    bool fileExists(const std::string&) override { return true; }
    void keyValueSave(const std::string&, const std::string&) override {}
    std::string keyValueLoad(const std::string&) override { return name_; }
    void enableTextureContext() override { record("enable"); }
    void disableTextureContext() override { record("disable"); }

    void closeGate() {
        std::lock_guard<std::mutex> hold(lock_);
        closed_ = true;
    }
    void openGate() {
        {
            std::lock_guard<std::mutex> hold(lock_);
            closed_ = false;
        }
        opened_.notify_all();
    }
    std::vector<std::string> calls() {
        std::lock_guard<std::mutex> hold(lock_);
        return calls_;
    }
    // Waits until the platform has served `count` calls.
    void awaitCalls(std::size_t count) {
        std::unique_lock<std::mutex> hold(lock_);
        called_.wait(hold, [&] { return calls_.size() >= count; });
    }

  private:
    void record(const std::string& call) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            calls_.push_back(call);
        }
        called_.notify_all();
    }

    std::string name_;
    std::mutex lock_;
    std::condition_variable opened_;
    std::condition_variable called_;
    bool closed_ = false;
    std::vector<std::string> calls_;
};

// Replacing the platform while a loader thread is inside a call (a file read held in the
// platform, or an upload between its enable and its disable): new calls go to the new platform at
// once, the replacement returns only once the call has ended, and the call ends on the old one.
TEST(Platform, ReplacingWaitsForTheCallInProgressWhichEndsOnTheOldPlatform) {
    struct Case {
        const char* name;
        std::function<void(GatedPlatform&)> prepare;
        std::function<void()> begin;                  // on the loader thread
        std::function<void()> end;                    // on the loader thread, once allowed
        std::function<void(GatedPlatform&)> release;  // on the test thread, once allowed
        std::vector<std::string> oldCalls;
    };
    const auto nothing = [] {};
    const auto none = [](GatedPlatform&) {};
    const Case cases[] = {
        {"a file read",
         [](GatedPlatform& p) { p.closeGate(); },
         [] { Mako::readBinaryFile("a.png"); },
         nothing,
         [](GatedPlatform& p) { p.openGate(); },
         {"read"}},
        {"an upload",
         none,
         [] { Mako::enableTextureContext(); },
         [] { Mako::disableTextureContext(); },
         none,
         {"enable", "disable"}},
    };
    for (const Case& c : cases) {
        GatedPlatform oldPlatform("old");
        GatedPlatform newPlatform("new");
        Mako::setPlatform(&oldPlatform);
        c.prepare(oldPlatform);

        std::mutex lock;
        std::condition_variable allowed;
        bool mayEnd = false;
        std::thread loader([&] {
            c.begin();
            std::unique_lock<std::mutex> hold(lock);
            allowed.wait(hold, [&] { return mayEnd; });
            c.end();
        });
        oldPlatform.awaitCalls(1);
        std::atomic<bool> replaced{false};
        std::thread replacer([&] {
            Mako::setPlatform(&newPlatform);
            replaced = true;
        });
        while (Mako::platform() != &newPlatform) {
            std::this_thread::yield();
        }
        EXPECT_EQ(Mako::readTextFile("x"), "new") << c.name;
        EXPECT_FALSE(replaced) << c.name << ": replaced while the call was in progress";
        {
            std::lock_guard<std::mutex> hold(lock);
            mayEnd = true;
        }
        allowed.notify_all();
        c.release(oldPlatform);
        loader.join();
        replacer.join();
        EXPECT_TRUE(replaced) << c.name;
        EXPECT_EQ(oldPlatform.calls(), c.oldCalls) << c.name;
        EXPECT_EQ(newPlatform.calls(), std::vector<std::string>{}) << c.name;
        Mako::setPlatform(nullptr);
    }
}

TEST(Platform, UnpairedTextureContextCallsAreIgnoredWithALogLine) {
    GatedPlatform platform("p");
    Mako::setPlatform(&platform);
    testing::internal::CaptureStdout();
    Mako::disableTextureContext();
    Mako::enableTextureContext();
    Mako::enableTextureContext();
    Mako::disableTextureContext();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[Platform] disableTextureContext without enableTextureContext on this thread\n"
              "[Platform] enableTextureContext again before disableTextureContext: ignored\n");
    EXPECT_EQ(platform.calls(), (std::vector<std::string>{"enable", "disable"}));

    // The thread that replaces the platform cannot be waiting for its own upload: that upload is
    // forgotten, and its late disable reaches no one.
    Mako::enableTextureContext();
    Mako::setPlatform(nullptr);
    testing::internal::CaptureStdout();
    Mako::disableTextureContext();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[Platform] disableTextureContext without enableTextureContext on this thread\n");
    EXPECT_EQ(platform.calls(), (std::vector<std::string>{"enable", "disable", "enable"}));
}

}  // namespace
