// The notification centre: delivery order, nested posts, each listener's own copy, and listeners
// that come and go during a post.
#include "engine/core/NotificationCenter.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Mako::Notification;
using Mako::NotificationCenter::addListener;
using Mako::NotificationCenter::post;
using Mako::NotificationCenter::removeListener;

// Records "<id>:<name>" for every notification it hears; registers on construction and leaves the
// centre on destruction, as the game's listeners do.
class Recorder final : public Mako::INotificationListener {
  public:
    // Registers itself at once; log_ is a reference, so each test declares the log before its
    // recorders so that it outlives them.
    Recorder(std::string id, std::vector<std::string>& log) : id_(std::move(id)), log_(log) {
        addListener(this);
    }
    // Leaving on destruction is what lets a test delete a recorder in the middle of a post.
    ~Recorder() { removeListener(this); }
    // The centre knows each recorder only by its address, so copies are ruled out.
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // `last` is assigned before the handler runs, so it holds the notification as delivered, not
    // as the handler changed it.
    void onNotification(Notification n) override {
        log_.push_back(id_ + ":" + n.name);
        last = n;
        if (handler) {
            handler(n);
        }
    }

    std::function<void(Notification&)> handler;
    Notification last;

  private:
    std::string id_;
    std::vector<std::string>& log_;
};

using Log = std::vector<std::string>;

// C was registered last and hears first. Fields left out of a post arrive as nullptr, as the
// checks after "gameOver" and "suspendApp" show.
TEST(NotificationCenter, DeliversLastRegisteredFirstWithTheFieldsPosted) {
    Log log;
    Recorder a("A", log), b("B", log), c("C", log);
    int hero = 0;
    const std::string missionId = "m3";
    post("achievementDone", &hero, &missionId);
    EXPECT_EQ(log, (Log{"C:achievementDone", "B:achievementDone", "A:achievementDone"}));
    EXPECT_EQ(a.last.object, &hero);
    EXPECT_EQ(a.last.text, &missionId);

    post("gameOver", &hero);
    EXPECT_EQ(a.last.object, &hero);
    EXPECT_EQ(a.last.text, nullptr);
    post("suspendApp");
    EXPECT_EQ(a.last.object, nullptr);
    EXPECT_EQ(a.last.text, nullptr);
}

// B was registered later, so it hears first and renames its own copy; A still sees "openShop".
TEST(NotificationCenter, EveryListenerGetsItsOwnCopyOfTheName) {
    Log log;
    Recorder a("A", log), b("B", log);
    b.handler = [](Notification& n) { n.name = "changed"; };
    post("openShop");
    EXPECT_EQ(a.last.name, "openShop");
}

// C and B hear "gameOver"; B's nested post then reaches C, B and A, and only after it returns does
// the outer post reach A.
TEST(NotificationCenter, ANestedPostReachesTheListenersNotYetReachedFirst) {
    Log log;
    Recorder a("A", log), b("B", log), c("C", log);
    b.handler = [](Notification& n) {
        if (n.name == "gameOver") {
            post("playerStatsUpdated");
        }
    };
    post("gameOver");
    EXPECT_EQ(log, (Log{"C:gameOver", "B:gameOver", "C:playerStatsUpdated", "B:playerStatsUpdated",
                        "A:playerStatsUpdated", "A:gameOver"}));
}

// L is registered while "first" is being delivered and does not hear it; being the newest, it
// hears "second" before A.
TEST(NotificationCenter, ListenersAddedDuringAPostHearTheNextOne) {
    Log log;
    Recorder a("A", log);
    std::unique_ptr<Recorder> late;
    a.handler = [&](Notification&) {
        if (!late) {
            late = std::make_unique<Recorder>("L", log);
        }
    };
    post("first");
    post("second");
    EXPECT_EQ(log, (Log{"A:first", "L:second", "A:second"}));
}

// A screen closed by a notification deletes itself and the listeners registered before it; the
// rest of the delivery must neither call them nor skip the survivors.
TEST(NotificationCenter, ListenersDeletedDuringAPostAreNotCalled) {
    // Delivery runs Intro, App, Game, Main; Intro's handler deletes Game and Intro itself, so Game
    // must be skipped while App and Main are still reached.
    Log log;
    Recorder main("Main", log);
    auto game = std::make_unique<Recorder>("Game", log);
    auto app = std::make_unique<Recorder>("App", log);
    auto intro = std::make_unique<Recorder>("Intro", log);
    intro->handler = [&](Notification&) {
        game.reset();
        intro.reset();
    };
    post("openLevelSelect");
    EXPECT_EQ(log, (Log{"Intro:openLevelSelect", "App:openLevelSelect", "Main:openLevelSelect"}));
    log.clear();
    post("gameExit");
    EXPECT_EQ(log, (Log{"App:gameExit", "Main:gameExit"}));
}

// `a` is added twice and still hears the post once; `stranger` registers itself on construction,
// is removed, and is then removed again while no longer known.
TEST(NotificationCenter, AddingTwiceOrRemovingAnUnknownListenerChangesNothing) {
    Log log;
    Recorder a("A", log);
    addListener(&a);
    Recorder stranger("S", log);
    removeListener(&stranger);
    removeListener(&stranger);
    post("n");
    EXPECT_EQ(log, (Log{"A:n"}));
}

}  // namespace
