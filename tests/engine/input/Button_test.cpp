// Buttons driven through the real input lists: the reported sequence for press, release and click
// timing, the default face brightness, and a click that deletes the button's whole screen.
#include "engine/input/Button.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/FrameClock.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace {

using Mako::Button;
using Mako::Sprite;
using Mako::TouchList;
namespace Input = Mako::Input;

struct Point {
    float x, y;
};

// Builds one Began touch per point. The first point also becomes the primary position, and an
// empty list leaves the primary at its default.
TouchList touchesAt(const std::vector<Point>& points) {
    TouchList list;
    for (const Point& p : points) {
        list.touches.push_back(Mako::Touch{p.x, p.y, Mako::TouchPhase::Began, 0, 1});
    }
    if (!points.empty()) {
        list.primary.x = points.front().x;
        list.primary.y = points.front().y;
    }
    return list;
}

// Appends "<who>:<event>" to a shared log for every call; `onCall`, when set, runs after a call.
class Recorder final : public Mako::IButtonListener, public Mako::IButtonBehaviour {
  public:
    // Keeps a reference to the log, so the log must outlive the recorder.
    explicit Recorder(std::string& log) : log_(log) {}

    // Listener reports are logged with an "L:" prefix and behaviour reports with "B:", so one log
    // shows how the two interleave.
    void onButtonPress(Button* b) override { note("L:press", b); }
    void onButtonRelease(Button* b) override { note("L:release", b); }
    void onButtonReleaseInside(Button* b) override { note("L:inside", b); }
    void onButtonReleaseOutside(Button* b) override { note("L:outside", b); }
    void onButtonClick(Button* b) override { note("L:click", b); }
    void onButtonEnter(Button* b) override { note("L:enter", b); }
    void onButtonExit(Button* b) override { note("L:exit", b); }

    // Logged without note, so onCall never sees an attach.
    void onAttach(Button*) override { log_ += "B:attach "; }
    void onPress(Button* b) override { note("B:press", b); }
    void onRelease(Button* b) override { note("B:release", b); }
    void onReleaseInside(Button* b) override { note("B:inside", b); }
    void onReleaseOutside(Button* b) override { note("B:outside", b); }
    void onClick(Button* b) override { note("B:click", b); }

    // Receives the entry without its trailing space, after that entry has already been appended to
    // the log.
    std::function<void(const std::string&, Button*)> onCall;

  private:
    void note(const std::string& what, Button* b) {
        log_ += what + " ";
        if (onCall) {
            onCall(what, b);
        }
    }
    std::string& log_;
};

// A 100 x 50 face at (200, 100) inside a parent scaled by 2 about (0, 0) would be elsewhere, so
// the parent stays at scale 1 and only moves: the face covers x 200-300, y 100-150 once rendered.
// The frame clock is pinned and starts at -1.0.
class ButtonTest : public ::testing::Test {
  protected:
    // Input::enabled is process-wide, so it is set again here in case an earlier test left it off.
    void SetUp() override {
        Input::enabled = true;
        // The lambda captures this, so TearDown must clear the source before the fixture goes
        // away.
        Mako::setFrameClockSource([this] { return now_; });
        Mako::resetFrameClock();
        Mako::tickTimers();
        // Root (150, 60) plus face offset (50, 40) places the face's top-left at (200, 100).
        root_.x = 150;
        root_.y = 60;
        face = new Sprite();
        face->x = 50;
        face->y = 40;
        face->frameBox = Mako::Rect{0, 0, 100, 50};
        root_.addChild(face);
        // Hit tests read the face's corners, which are only filled in by a render.
        render();
    }
    void TearDown() override {
        // Flushes any event still pending so it cannot reach listeners in the next test.
        Input::dispatchPending();
        Mako::setFrameClockSource(nullptr);
        Mako::resetFrameClock();
    }

    // Computes the world matrices as a frame's render does; nothing here draws.
    void render() {
        Mako::Renderer renderer;
        root_.render(renderer);
    }
    void advance(double seconds) {
        // The double is converted to the clock's own tick type. For example, 0.999 s stays under
        // the one-second click limit after conversion.
        now_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(seconds));
        // Ticked so the frame clock picks up the new time before the release is handled.
        Mako::tickTimers();
    }
    // Touches reach per-frame listeners at the start of the next update.
    static void began(const std::vector<Point>& at) {
        // Dispatching right away lets each test read the log without running a frame.
        Input::handleTouchesBegan(touchesAt(at));
        Input::dispatchPending();
    }
    static void ended(const std::vector<Point>& at) {
        Input::handleTouchesEnded(touchesAt(at));
        Input::dispatchPending();
    }

    Sprite* face = nullptr;

  private:
    std::chrono::steady_clock::time_point now_{std::chrono::seconds(1000)};
    Sprite root_;
};

// Inside the face's box of x 200-300 and y 100-150, clear of the diagonal.
const Point kInside{230, 115};
// On the diagonal between the quad's two triangles.
const Point kCentre{250, 125};
// Outside the face in both x and y.
const Point kOutside{50, 50};

struct SequenceCase {
    const char* what;
    std::vector<Point> pressAt;
    double heldSeconds;
    std::vector<Point> releaseAt;
    // Runs between the press and the release.
    std::function<void(Button&)> whileHeld;
    // The exact log the case expects, with a trailing space after each entry; an empty string
    // means nothing was reported.
    const char* want;
};

TEST_F(ButtonTest, ReportsPressReleaseAndClickInOrderBehaviourFirst) {
    auto nothing = [](Button&) {};
    const char* click = "B:press L:press B:release L:release B:inside L:inside B:click L:click ";
    const char* noClick = "B:press L:press B:release L:release B:inside L:inside ";
    // A click needs a hold shorter than one second: 0.999 s clicks, exactly 1.0 s does not. A
    // release on the right edge counts as outside. A press that began outside makes every later
    // report silent.
    const SequenceCase cases[] = {
        {"released inside after 0.4 s", {kInside}, 0.4, {kInside}, nothing, click},
        {"released inside just under a second", {kInside}, 0.999, {kInside}, nothing, click},
        {"released inside after exactly a second", {kInside}, 1.0, {kInside}, nothing, noClick},
        {"released inside after 1.5 s", {kInside}, 1.5, {kInside}, nothing, noClick},
        {"released outside",
         {kInside},
         0.4,
         {kOutside},
         nothing,
         "B:press L:press B:release L:release B:outside L:outside "},
        {"released on the far edge",
         {kInside},
         0.4,
         {{300, 125}},
         nothing,
         "B:press L:press B:release L:release B:outside L:outside "},
        {"pressed and released on the diagonal", {kCentre}, 0.4, {kCentre}, nothing, click},
        {"begun outside, ended inside", {kOutside}, 0.4, {kInside}, nothing, ""},
        {"two touches, one inside", {kOutside, kInside}, 0.4, {kInside, kOutside}, nothing, click},
        {"disabled while held",
         {kInside},
         0.4,
         {kInside},
         [](Button& b) { b.enabled = false; },
         "B:press L:press B:release "},
        {"hidden while held",
         {kInside},
         0.4,
         {kInside},
         [](Button& b) { b.node->visible = false; },
         "B:press L:press B:release "},
        {"cancelled while held",
         {kInside},
         0.4,
         {kInside},
         [](Button&) {
             // The comma operator runs the cancel and then the dispatch as one expression.
             Input::handleTouchesCancelled(touchesAt({kInside})), Input::dispatchPending();
         },
         "B:press L:press "},
        {"moved out and back in",
         {kInside},
         0.4,
         {kInside},
         [](Button&) {
             Input::handleTouchesMoved(touchesAt({kOutside}));
             Input::dispatchPending();
             Input::handleTouchesMoved(touchesAt({kInside}));
             Input::dispatchPending();
         },
         click},
        {"pressed twice before the release",
         {kInside},
         0.4,
         {kInside},
         [](Button&) { ButtonTest::began({kInside}); },
         "B:press L:press B:press L:press B:release L:release B:inside L:inside B:click L:click "},
    };
    // A fresh Button per case resets enabled and pressed. The face is shared, so its visibility is
    // set back because the hidden case leaves it false.
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string log;
        Recorder recorder(log);
        face->visible = true;
        Button button(face);
        button.behaviour = &recorder;
        button.listener = &recorder;
        // Drops whatever wiring up the button logged, so each expected string starts at the press.
        log.clear();
        began(c.pressAt);
        advance(c.heldSeconds);
        c.whileHeld(button);
        ended(c.releaseAt);
        EXPECT_EQ(log, c.want);
        // Whatever ended the sequence, including a disable, a hide or a cancel, the button ends
        // unpressed with no event kind.
        EXPECT_FALSE(button.pressed);
        EXPECT_EQ(button.eventKind, Mako::ButtonEvent::None);
    }
}

// The whole quad takes touches, the diagonal its two triangles share included; its outline does
// not. Points are given as fractions of the way along the top edge (u) and down the left edge (v),
// for the face as it is and mirrored (its corners wound the other way round).
TEST_F(ButtonTest, HitsInsideTheQuadAndOnItsDiagonalButNotOnItsOutline) {
    struct HitCase {
        const char* what;
        float u, v;
        bool hit;
    };
    const HitCase cases[] = {
        {"centre", 0.5f, 0.5f, true},
        {"diagonal, a quarter of the way", 0.25f, 0.75f, true},
        {"diagonal, three quarters of the way", 0.75f, 0.25f, true},
        {"upper left triangle", 0.25f, 0.25f, true},
        {"lower right triangle", 0.75f, 0.75f, true},
        {"just inside the top-left corner", 0.01f, 0.02f, true},
        {"top-left corner", 0.0f, 0.0f, false},
        {"top-right corner, an end of the diagonal", 1.0f, 0.0f, false},
        {"bottom-right corner", 1.0f, 1.0f, false},
        {"bottom-left corner, an end of the diagonal", 0.0f, 1.0f, false},
        {"top edge", 0.5f, 0.0f, false},
        {"right edge", 1.0f, 0.5f, false},
        {"bottom edge", 0.5f, 1.0f, false},
        {"left edge", 0.0f, 0.5f, false},
        {"beyond the diagonal's end", 1.25f, -0.25f, false},
        {"outside", -0.1f, 0.5f, false},
    };
    // A negative x scale mirrors the face and reverses the winding of its corners. Rendering again
    // refreshes the corners and the button is rebuilt on them.
    for (const float scaleX : {1.0f, -1.0f}) {
        face->scaleX = scaleX;
        render();
        Button button(face);
        // Read as four x,y pairs. Pairs 0, 1 and 3 are the corner the edges start from, the end of
        // the top edge and the end of the left edge.
        const float* c = face->corners;
        for (const HitCase& h : cases) {
            // Unmirrored, u = 0.5 and v = 0.5 give x = 200 + 0.5·100 = 250 and y = 100 + 0.5·50 =
            // 125, which is kCentre. Points with u + v = 1 lie on the diagonal.
            const float x = c[0] + h.u * (c[2] - c[0]) + h.v * (c[6] - c[0]);
            const float y = c[1] + h.u * (c[3] - c[1]) + h.v * (c[7] - c[1]);
            EXPECT_EQ(button.hitTestPoint(x, y), h.hit)
                << h.what << " at " << x << "," << y << ", scale x " << scaleX;
        }
    }
}

TEST_F(ButtonTest, IgnoresTouchesWhileHiddenOrWithoutAListener) {
    std::string log;
    Recorder recorder(log);
    Button button(face);
    button.behaviour = &recorder;
    // Only a behaviour is set, with no listener: the button is not enabled, and the empty log
    // shows that even the behaviour hears nothing.
    EXPECT_FALSE(button.isEnabled());
    began({kInside});
    ended({kInside});

    button.listener = &recorder;
    face->visible = false;
    EXPECT_FALSE(button.isEnabled());
    began({kInside});
    ended({kInside});
    EXPECT_EQ(log, "");
}

TEST_F(ButtonTest, TellsTheListenerWhichEventIsBeingReported) {
    std::string log;
    Recorder recorder(log);
    Button button(face);
    button.listener = &recorder;
    std::vector<std::string> kinds;
    // Records the event kind as an int at each call. Every report from one release shares a single
    // value, and that value differs for a click, a long hold and an outside release.
    recorder.onCall = [&](const std::string& what, Button* b) {
        kinds.push_back(what + "=" + std::to_string(static_cast<int>(b->eventKind)));
    };
    began({kInside});
    ended({kInside});
    began({kInside});
    // Two seconds is past the click limit, so this release reports no click.
    advance(2.0);
    ended({kInside});
    began({kInside});
    ended({kOutside});
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"L:press=1", "L:release=4", "L:inside=4", "L:click=4",  //
                                        "L:press=1", "L:release=2", "L:inside=2",               //
                                        "L:press=1", "L:release=3", "L:outside=3"}));
}

TEST_F(ButtonTest, OnTheImmediateListReactsInsideTheTouchCallback) {
    std::string log;
    Recorder recorder(log);
    // Registered on the immediate list, so reports arrive inside the handleTouches calls
    // themselves.
    Button button(face, Input::kImmediateList);
    button.listener = &recorder;
    Input::handleTouchesBegan(touchesAt({kInside}));
    Input::handleTouchesEnded(touchesAt({kInside}));
    EXPECT_EQ(log, "L:press L:release L:inside L:click ");
    log.clear();
    Input::dispatchPending();
    // The later dispatch reports nothing again, which shows the button is not also on the
    // per-frame list.
    EXPECT_EQ(log, "");
}

struct FaceCase {
    const char* what;
    std::function<void(Sprite&)> before;
    // Expected r, g and b while pressed, and the expected alpha.
    float pressedGrey, pressedAlpha;
};

TEST_F(ButtonTest, DefaultBehaviourDarkensTheFaceToHalfBrightnessWhilePressed) {
    const FaceCase cases[] = {
        {"white face", [](Sprite&) {}, 127.5f, 255.0f},
        {"tinted face turns grey", [](Sprite& s) { s.color.setRGB(0x9BE6F0); }, 127.5f, 255.0f},
        {"half-transparent face", [](Sprite& s) { s.color.setAlpha(0.5f); }, 63.75f, 127.5f},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string log;
        Recorder recorder(log);
        // Each case starts from opaque white because the previous case leaves the face changed.
        face->color = Mako::Color();
        c.before(*face);
        Button button(face);
        button.listener = &recorder;
        began({kInside});
        // White gives 255 · 0.5 = 127.5. The half-transparent face is premultiplied: 255 · 0.5
        // alpha · 0.5 brightness = 63.75.
        EXPECT_EQ(face->color.r, c.pressedGrey);
        EXPECT_EQ(face->color.g, c.pressedGrey);
        EXPECT_EQ(face->color.b, c.pressedGrey);
        EXPECT_EQ(face->color.a, c.pressedAlpha);
        EXPECT_EQ(face->color.brightnessFactor, 0.5f);
        ended({kInside});
        // Release doubles the channels back. The tinted face ends with red and blue at 255 rather
        // than its tint.
        EXPECT_EQ(face->color.r, 2 * c.pressedGrey);
        EXPECT_EQ(face->color.b, 2 * c.pressedGrey);
        EXPECT_EQ(face->color.a, c.pressedAlpha);
    }
}

TEST_F(ButtonTest, DefaultBehaviourChangesTheDisplayNodeAndACancelLeavesItDark) {
    std::string log;
    Recorder recorder(log);
    Sprite* label = new Sprite();
    face->addChild(label);
    Button button(face);
    button.listener = &recorder;
    // The label darkens instead of the face, and the face keeps 255.
    button.displayNode = label;
    began({kInside});
    EXPECT_EQ(label->color.r, 127.5f);
    EXPECT_EQ(face->color.r, 255.0f);
    Input::handleTouchesCancelled(touchesAt({kInside}));
    Input::dispatchPending();
    // After the cancel, the release reports nothing and leaves the label at 127.5.
    ended({kInside});
    EXPECT_EQ(label->color.r, 127.5f);
    EXPECT_EQ(log, "L:press ");
}

// A menu screen as the game builds one: a root node with three button faces, the buttons, and the
// screen as their listener and as a notification listener. Its click posts what the player chose;
// the director deletes the screen while that notification is delivered.
class Screen final : public Mako::IButtonListener, public Mako::INotificationListener {
  public:
    Screen(Sprite& parent, std::string& log) : log_(log) {
        root_ = new Sprite();
        parent.addChild(root_);
        for (int i = 0; i < 3; ++i) {
            Sprite* face = new Sprite();
            // Faces sit at x 50, 170 and 290 relative to root_, each 100 wide and spanning y
            // 40-90.
            face->x = 50.0f + 120.0f * static_cast<float>(i);
            face->y = 40;
            face->frameBox = Mako::Rect{0, 0, 100, 50};
            root_->addChild(face);
            buttons_.push_back(std::make_unique<Button>(face));
            buttons_.back()->listener = this;
        }
        Mako::NotificationCenter::addListener(this);
    }
    ~Screen() override {
        // Leaves the notification list first. The buttons are destroyed before root_, so no button
        // outlives its face.
        Mako::NotificationCenter::removeListener(this);
        buttons_.clear();
        delete root_;
    }

    // Which of the button's reports closes the screen.
    std::string closeOn = "click";

    void onButtonPress(Button* b) override { handle("press", b); }
    void onButtonRelease(Button* b) override { handle("release", b); }
    void onButtonReleaseInside(Button* b) override { handle("inside", b); }
    void onButtonClick(Button* b) override { handle("click", b); }
    // None of the expected logs holds a "screen:" entry.
    void onNotification(Mako::Notification n) override { log_ += "screen:" + n.name + " "; }

  private:
    void handle(const std::string& what, Button* b) {
        log_ += what + std::to_string(indexOf(b)) + " ";
        if (what == closeOn) {
            // The director may delete this screen while this post runs, so nothing here may touch
            // members after it returns.
            Mako::NotificationCenter::post("openShop");
        }
    }
    int indexOf(Button* b) const {
        for (std::size_t i = 0; i < buttons_.size(); ++i) {
            if (buttons_[i].get() == b) {
                return static_cast<int>(i);
            }
        }
        // A button that is not one of this screen's.
        return -1;
    }

    std::string& log_;
    Sprite* root_;
    std::vector<std::unique_ptr<Button>> buttons_;
};

// Holds a reference to the test's own unique_ptr, so resetting it deletes the screen and leaves
// the test's pointer null.
class Director final : public Mako::INotificationListener {
  public:
    explicit Director(std::unique_ptr<Screen>& screen, std::string& log)
        : screen_(screen), log_(log) {
        Mako::NotificationCenter::addListener(this);
    }
    ~Director() { Mako::NotificationCenter::removeListener(this); }
    void onNotification(Mako::Notification n) override {
        log_ += "director:" + n.name + " ";
        screen_.reset();
    }

  private:
    std::unique_ptr<Screen>& screen_;
    std::string& log_;
};

// The stage, registered on the per-frame list before the screen's buttons, must still hear the
// touch after the screen is gone; a deleted button must not be called again nor touch itself.
class Stage final : public Mako::IInputListener {
  public:
    explicit Stage(std::string& log) : log_(log) { Input::addListener(this); }
    ~Stage() { Input::removeListener(this); }
    void touchBegan(TouchList) override { log_ += "stage:began "; }
    void touchMoved(TouchList) override {}
    void touchEnded(TouchList) override { log_ += "stage:ended "; }
    void touchCancelled(TouchList) override {}

  private:
    std::string& log_;
};

// Each iteration destroys the director, the screen and then the stage, in reverse order of
// construction.
TEST_F(ButtonTest, AListenerMayDeleteTheButtonsWholeScreenFromAnyReport) {
    struct CloseCase {
        const char* closeOn;
        const char* want;
    };
    const CloseCase cases[] = {
        {"press", "press1 director:openShop stage:began stage:ended "},
        {"release", "press1 stage:began release1 director:openShop stage:ended "},
        {"inside", "press1 stage:began release1 inside1 director:openShop stage:ended "},
        {"click", "press1 stage:began release1 inside1 click1 director:openShop stage:ended "},
    };
    Sprite world;
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.closeOn);
        std::string log;
        Stage stage(log);
        auto screen = std::make_unique<Screen>(world, log);
        Director director(screen, log);
        screen->closeOn = c.closeOn;
        {
            // Places the new screen's faces in world space before the touch.
            Mako::Renderer renderer;
            world.render(renderer);
        }
        // The middle button, registered after one button of its screen and before another.
        const Point middle{230, 65};
        began({middle});
        if (screen) {
            ended({middle});
        } else {
            // When the press already closed the screen, the release goes elsewhere and still
            // reaches the stage.
            ended({{0, 0}});
        }
        EXPECT_EQ(screen, nullptr);
        EXPECT_EQ(log, c.want);
        // Deleting root_ left the world with no children.
        EXPECT_TRUE(world.children().empty());
    }
}

}  // namespace
