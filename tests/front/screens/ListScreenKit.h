// The missions and shop screens' test stage: their test movies and the pictures of their rows, a
// store in memory, the analytics and notifications they send, frames driven one at a time, drags
// of the list, and a stand-in for whoever runs the screens, which closes one on its notifications.
// Test thread only.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "game/front/widgets/DeferredDeletes.h"
#include "tests/support/MemoryPlatform.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/ScreenKit.h"

namespace RunaFrontTest {

// How high the lists' panel is: on a 16:9 screen, with rows and pictures 40 units high, six
// missions (down to 550) or five products (down to 500, their divider below them) show at rest.
inline constexpr float kPanelHeight = 600.0f;

// Movies "missions" (the panel on slot 0, back, reset) and "shop" (the same, then two more slots,
// the credits plate on slot 4), and the pictures the screens and their rows draw, each 40 units
// square but the panel.
std::unique_ptr<MakoTest::ScreenKit> makeListScreenKit(int width = 960, int height = 540);

// A press at y 300, a move by `dy` and (unless held) the release, each handed to the input
// dispatcher and run as a frame of its own through `frame`.
void dragList(float dy, bool release, const std::function<void()>& frame);

// Settings, the store, analytics and notifications for one screen test; the screen itself is the
// test's. Settings are emptied at the end.
class ListScreenTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the settings: "debug" on or off, and the screens' words as the "pt" folder's texts
    // give them.
    static void setDebug(bool debug);
    // The events sent since the last call, as MakoTest::sessionEvents writes them.
    std::vector<std::string> takeEvents();

    std::unique_ptr<MakoTest::ScreenKit> kit = makeListScreenKit();
    RunaTest::MemoryPlatform platform;
    MakoTest::RecordingAnalytics analytics;
    MakoTest::HeardNotifications posted;
    Mako::Sprite stage;
};

// Stands where the screen director stands: on any of `names` it ends the screen's activity, takes
// its root out of the picture and lets it go, either into a deferred deletion flushed at the end
// of the frame (as the game does) or deleted there and then, inside the notification.
template <typename Screen>
class ScreenCloser final : public Mako::INotificationListener {
  public:
    ScreenCloser(std::unique_ptr<Screen>& screen, std::vector<std::string> names, bool deferred)
        : screen_(screen), names_(std::move(names)), deferred_(deferred) {
        Mako::NotificationCenter::addListener(this);
    }
    ~ScreenCloser() { Mako::NotificationCenter::removeListener(this); }
    ScreenCloser(const ScreenCloser&) = delete;
    ScreenCloser& operator=(const ScreenCloser&) = delete;

    void onNotification(Mako::Notification notification) override {
        if (screen_ == nullptr ||
            std::find(names_.begin(), names_.end(), notification.name) == names_.end()) {
            return;
        }
        screen_->hide();
        screen_->root()->removeFromParent();
        if (deferred_) {
            closed.add(std::move(screen_));
        } else {
            screen_.reset();
        }
    }

    Runa::DeferredDeletes closed;

  private:
    std::unique_ptr<Screen>& screen_;
    std::vector<std::string> names_;
    bool deferred_;
};

}  // namespace RunaFrontTest
