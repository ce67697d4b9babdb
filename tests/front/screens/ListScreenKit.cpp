// The list screens' test stage. Test thread only.
#include "tests/front/screens/ListScreenKit.h"

#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "engine/resources/Params.h"
#include "services/analytics/Analytics.h"

namespace RunaFrontTest {

namespace {

// Builds a one-touch list with that touch also as the primary, always at x 480, and hands it to
// the input handler for its phase; any phase other than Began or Moved is treated as an end.
void touch(float y, Mako::TouchPhase phase) {
    Mako::TouchList list;
    Mako::Touch t;
    t.x = 480.0f;
    t.y = y;
    t.phase = phase;
    list.touches.push_back(t);
    list.primary = t;
    if (phase == Mako::TouchPhase::Began) {
        Mako::Input::handleTouchesBegan(list);
    } else if (phase == Mako::TouchPhase::Moved) {
        Mako::Input::handleTouchesMoved(list);
    } else {
        Mako::Input::handleTouchesEnded(list);
    }
    Mako::Input::dispatchPending();
}

}  // namespace

std::unique_ptr<MakoTest::ScreenKit> makeListScreenKit(int width, int height) {
    const std::vector<std::string> pictures = {
        "bg_level_select",  "iconCheckOff",
        "iconMedalBrass",   "iconMedalSilver",
        "iconMedalGold",    "baseScore.png",
        "check.png",        "btngo.png",
        "divisionLine.png", "interfaceLevelselect_IconTivara.png"};
    // The list's panel, the back and reset buttons, and the shop's credits plate on slot 4.
    MakoTest::TestMovie missions{"missions", 3};
    MakoTest::TestMovie shop{"shop", 5};
    // Both movies share one panel height, so the missions and shop lists are measured against the
    // same bottom edge.
    missions.panelHeight = shop.panelHeight = kPanelHeight;
    return std::make_unique<MakoTest::ScreenKit>(std::vector<MakoTest::TestMovie>{missions, shop},
                                                 pictures, width, height);
}

// For example, dy -150 presses at 300, moves to 150 and releases at 150, with a frame after each
// step.
void dragList(float dy, bool release, const std::function<void()>& frame) {
    touch(300.0f, Mako::TouchPhase::Began);
    frame();
    touch(300.0f + dy, Mako::TouchPhase::Moved);
    frame();
    if (release) {
        touch(300.0f + dy, Mako::TouchPhase::Ended);
        frame();
    }
}

void ListScreenTest::SetUp() {
    ASSERT_TRUE(kit->ok());
    // The recorder fills both client slots, so every event the screens send lands in `analytics`.
    Analytics::setClients(&analytics, &analytics);
}

void ListScreenTest::TearDown() {
    // The clients are unhooked here because the recorder is destroyed along with the fixture.
    Analytics::setClients(nullptr, nullptr);
    Mako::Params::clear();
}

void ListScreenTest::setDebug(bool debug) {
    Mako::Params::clear();
    // Merged after the clear, so no setting from an earlier test survives; the texts go in with a
    // second merge.
    Mako::Params::merge(debug ? R"({"debug":true})" : R"({"debug":false})");
    Mako::Params::merge(R"({"missions_done":"%i de %i",)"
                        R"("shop_advice":"Você pode usar um especial por partida"})");
}

std::vector<std::string> ListScreenTest::takeEvents() {
    std::vector<std::string> events = MakoTest::sessionEvents(analytics);
    // Emptying the recorded calls makes the next call return only events sent after this one.
    analytics.calls.clear();
    return events;
}

}  // namespace RunaFrontTest
