// The touch dispatcher: which list hears what and when, the pending event, the enabled flag and
// each listener's own copy of the event.
#include "engine/input/Input.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Mako::TouchList;
namespace Input = Mako::Input;

using Log = std::vector<std::string>;

// Records "<id>:<kind>@<x>" for every event; registers on construction, leaves on destruction.
class InputRecorder final : public Mako::IInputListener {
  public:
    InputRecorder(std::string id, int listFlag, Log& log)
        : id_(std::move(id)), flag_(listFlag), log_(log) {
        Input::addListener(this, flag_);
    }
    ~InputRecorder() { Input::removeListener(this, flag_); }
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    void touchBegan(TouchList t) override { record("began", t); }
    void touchMoved(TouchList t) override { record("moved", t); }
    void touchEnded(TouchList t) override { record("ended", t); }
    void touchCancelled(TouchList t) override { record("cancelled", t); }

    std::function<void(TouchList&)> handler;

  private:
    void record(const char* kind, TouchList& t) {
        const float x = t.touches.empty() ? -1.0f : t.touches.front().x;
        log_.push_back(id_ + ":" + kind + "@" + std::to_string(static_cast<int>(x)));
        if (handler) {
            handler(t);
        }
    }

    std::string id_;
    int flag_;
    Log& log_;
};

TouchList touchAt(float x, float y) {
    TouchList list;
    list.touches.push_back(Mako::Touch{x, y, Mako::TouchPhase::Began, 0, 1});
    list.primary.x = x;
    list.primary.y = y;
    return list;
}

// Leaves the process-wide dispatcher as a fresh process has it.
class InputTest : public ::testing::Test {
  protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        Input::enabled = true;
        while (Input::pendingKind() != Mako::TouchEventKind::None) {
            Input::dispatchPending();
        }
        Input::lastTouchX = 0.0f;
        Input::lastTouchY = 0.0f;
    }
    Log log;
};

TEST_F(InputTest, ImmediateListenersHearEveryEventPerFrameListenersTheFramesLast) {
    InputRecorder frame("F", Input::kPerFrameList, log);
    InputRecorder now("I", Input::kImmediateList, log);
    Input::handleTouchesMoved(touchAt(20, 1));
    Input::handleTouchesMoved(touchAt(30, 1));
    Input::handleTouchesEnded(touchAt(40, 1));
    EXPECT_EQ(log, (Log{"I:moved@20", "I:moved@30", "I:ended@40"}));
    EXPECT_EQ(Input::pendingKind(), Mako::TouchEventKind::Ended);

    log.clear();
    Input::dispatchPending();
    EXPECT_EQ(log, (Log{"F:ended@40"}));
    EXPECT_EQ(Input::pendingKind(), Mako::TouchEventKind::None);
    // The event stays stored; only its kind is cleared, so the next update dispatches nothing.
    EXPECT_EQ(Input::pendingEvent().touches.front().x, 40.0f);
    log.clear();
    Input::dispatchPending();
    EXPECT_TRUE(log.empty());

    Input::handleTouchesCancelled(touchAt(50, 1));
    Input::dispatchPending();
    EXPECT_EQ(log, (Log{"I:cancelled@50", "F:cancelled@50"}));
}

// What comes between two updates, and what the per-frame listeners get at each update after it: a
// press is never lost to what follows it in the same frame (a click, a tap on a touchpad, a quick
// finger, a second finger), and the rest keeps its order, an update each.
TEST_F(InputTest, APressReachesThePerFrameListenersBeforeWhatFollowsItInItsFrame) {
    enum Kind { Began, Moved, Ended, Cancelled };
    const char* const kNames[] = {"began", "moved", "ended", "cancelled"};
    struct Case {
        const char* what;
        std::vector<std::pair<Kind, float>> events;
        std::vector<Log> updates;
    };
    const Case cases[] = {
        {"press and release", {{Began, 1}, {Ended, 2}}, {{"F:began@1"}, {"F:ended@2"}}},
        {"press, a one-point move and release",
         {{Began, 1}, {Moved, 2}, {Ended, 2}},
         {{"F:began@1"}, {"F:ended@2"}}},
        {"two fingers pressing", {{Began, 1}, {Began, 2}}, {{"F:began@1"}, {"F:began@2"}}},
        {"two fingers pressing, the first letting go",
         {{Began, 1}, {Began, 2}, {Ended, 1}},
         {{"F:began@1"}, {"F:began@2"}, {"F:ended@1"}}},
        {"press and cancel", {{Began, 1}, {Cancelled, 1}}, {{"F:began@1"}, {"F:cancelled@1"}}},
        {"moves", {{Moved, 1}, {Moved, 2}}, {{"F:moved@2"}}},
        // A tap of a replay lets go in the frame where the next one presses.
        {"release, then the next press", {{Ended, 1}, {Began, 2}}, {{"F:began@2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputRecorder frame("F", Input::kPerFrameList, log);
        InputRecorder now("I", Input::kImmediateList, log);
        Log immediate;
        for (const auto& [kind, x] : c.events) {
            const TouchList list = touchAt(x, 1);
            immediate.push_back(std::string("I:") + kNames[kind] + "@" +
                                std::to_string(static_cast<int>(x)));
            switch (kind) {
                case Began:
                    Input::handleTouchesBegan(list);
                    break;
                case Moved:
                    Input::handleTouchesMoved(list);
                    break;
                case Ended:
                    Input::handleTouchesEnded(list);
                    break;
                case Cancelled:
                    Input::handleTouchesCancelled(list);
                    break;
            }
        }
        EXPECT_EQ(log, immediate);
        for (const Log& update : c.updates) {
            log.clear();
            Input::dispatchPending();
            EXPECT_EQ(log, update);
        }
        log.clear();
        Input::dispatchPending();
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(Input::pendingKind(), Mako::TouchEventKind::None);
    }
}

TEST_F(InputTest, WalksLastRegisteredFirstAndRegistersEachListenerOnce) {
    InputRecorder a("A", Input::kPerFrameList, log);
    InputRecorder b("B", Input::kPerFrameList, log);
    InputRecorder c("C", Input::kPerFrameList, log);
    Input::addListener(&a);
    Input::handleTouchesBegan(touchAt(1, 1));
    Input::dispatchPending();
    EXPECT_EQ(log, (Log{"C:began@1", "B:began@1", "A:began@1"}));

    // Removing from the other list leaves this one alone.
    Input::removeListener(&b, Input::kImmediateList);
    log.clear();
    Input::handleTouchesEnded(touchAt(2, 1));
    Input::dispatchPending();
    EXPECT_EQ(log, (Log{"C:ended@2", "B:ended@2", "A:ended@2"}));
}

TEST_F(InputTest, EveryListenerGetsItsOwnCopyOfTheEvent) {
    InputRecorder a("A", Input::kImmediateList, log);
    InputRecorder b("B", Input::kImmediateList, log);
    b.handler = [](TouchList& t) { t.touches.front().x = 999; };
    Input::handleTouchesBegan(touchAt(7, 1));
    EXPECT_EQ(log, (Log{"B:began@7", "A:began@7"}));
    EXPECT_EQ(Input::pendingEvent().touches.front().x, 7.0f);
}

TEST_F(InputTest, DisabledInputCallsNobodyKeepsTheLastPositionButStillClearsThePendingKind) {
    InputRecorder frame("F", Input::kPerFrameList, log);
    InputRecorder now("I", Input::kImmediateList, log);
    Input::handleTouchesBegan(touchAt(5, 6));
    EXPECT_EQ(Input::lastTouchX, 5.0f);
    EXPECT_EQ(Input::lastTouchY, 6.0f);

    Input::enabled = false;
    Input::handleTouchesEnded(touchAt(8, 9));
    // The release waits behind the press for an update of its own; neither reaches anybody.
    Input::dispatchPending();
    Input::dispatchPending();
    EXPECT_EQ(log, (Log{"I:began@5"}));
    EXPECT_EQ(Input::lastTouchX, 5.0f);
    EXPECT_EQ(Input::lastTouchY, 6.0f);
    EXPECT_EQ(Input::pendingKind(), Mako::TouchEventKind::None);
}

// A click that closes a screen deletes the clicked listener and the screen's other listeners,
// registered before and after it; the walk goes on with the listeners that remain.
TEST_F(InputTest, ListenersDeletedOrAddedDuringADispatchAreNotCalled) {
    InputRecorder stage("Stage", Input::kPerFrameList, log);
    auto first = std::make_unique<InputRecorder>("First", Input::kPerFrameList, log);
    auto clicked = std::make_unique<InputRecorder>("Clicked", Input::kPerFrameList, log);
    auto last = std::make_unique<InputRecorder>("Last", Input::kPerFrameList, log);
    std::unique_ptr<InputRecorder> added;
    clicked->handler = [&](TouchList&) {
        first.reset();
        last.reset();
        added = std::make_unique<InputRecorder>("Added", Input::kPerFrameList, log);
        // Last: this handler belongs to the listener being deleted.
        clicked.reset();
    };
    Input::handleTouchesEnded(touchAt(3, 3));
    Input::dispatchPending();
    EXPECT_EQ(log, (Log{"Last:ended@3", "Clicked:ended@3", "Stage:ended@3"}));

    log.clear();
    Input::handleTouchesBegan(touchAt(4, 4));
    Input::dispatchPending();
    EXPECT_EQ(log, (Log{"Added:began@4", "Stage:began@4"}));
}

}  // namespace
