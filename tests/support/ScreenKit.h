// A stage for the menu screens' tests: a headless GL target with the game's renderer, test movies
// registered in the movie catalogue under the screens' names, sprite frames for their slots and
// for the pictures a test names, the screen measures of the target, and taps on what was drawn.
// Test thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/NotificationCenter.h"
#include "engine/render/Renderer.h"
#include "tests/support/HeadlessGl.h"
#include "tests/support/SpriteSheetText.h"

namespace Mako {
class Sprite;
}

namespace MakoTest {

class RecordingAnalytics;

// Hears every notification from construction to destruction.
class HeardNotifications final : public Mako::INotificationListener {
  public:
    HeardNotifications() { Mako::NotificationCenter::addListener(this); }
    ~HeardNotifications() { Mako::NotificationCenter::removeListener(this); }
    HeardNotifications(const HeardNotifications&) = delete;
    HeardNotifications& operator=(const HeardNotifications&) = delete;

    void onNotification(Mako::Notification notification) override {
        heard.push_back(notification);
        names.push_back(notification.name);
    }

    std::vector<Mako::Notification> heard;
    std::vector<std::string> names;
};

// Runs `heard` inside every notification, with the name, from construction to destruction; it
// hears after whatever registered later (the last registered hears first).
class DuringNotification final : public Mako::INotificationListener {
  public:
    DuringNotification() { Mako::NotificationCenter::addListener(this); }
    ~DuringNotification() { Mako::NotificationCenter::removeListener(this); }
    DuringNotification(const DuringNotification&) = delete;
    DuringNotification& operator=(const DuringNotification&) = delete;

    void onNotification(Mako::Notification notification) override {
        if (heard) {
            heard(notification.name);
        }
    }

    std::function<void(const std::string&)> heard;
};

// The events the session service received, in order, as "logEvent intro_play",
// "logTimedEvent intro", "endTimedEvent intro", with " id:rio" after a parameter text.
std::vector<std::string> sessionEvents(const RecordingAnalytics& analytics);

// One animation of a test movie: every slot shows its picture in every frame.
struct MovieAnimation {
    std::string name;
    int frames = 4;
    bool loop = false;
};

// A movie whose slot i shows a 40x40 picture "<name>_slot<i>.png" with its top-left corner on the
// slot's position, slot i at (60 x (i mod 6) - 150, 60 x (i / 6) - 60) in the movie's root, so no
// two slots overlap.
struct TestMovie {
    std::string name;
    int slots = 1;
    std::vector<MovieAnimation> animations = {
        {"show", 4, false}, {"hide", 4, false}, {"idle", 4, true}};
    // Above 0: slot 0 shows a list's panel instead, kPanelWidth wide and this high, with its
    // top-left corner on the slot's position.
    float panelHeight = 0.0f;
};

inline constexpr float kPanelWidth = 880.0f;

// The movie names of the title screen and the city selection, with the slots the screens use.
std::vector<TestMovie> titleMovies();
std::vector<TestMovie> cityMovies();

class ScreenKit {
  public:
    // The movies' slot pictures and `pictures` (each `pictureSize` square) become sprite frames
    // (without texture: they have a size and draw nothing); the movies go into the catalogue;
    // the screen measures become those of a width x height renderer. Check ok() for GL.
    explicit ScreenKit(const std::vector<TestMovie>& movies,
                       const std::vector<std::string>& pictures = {}, int width = 960,
                       int height = 540, float pictureSize = 40.0f);
    // Empties the catalogue, the sprite frames and the settings, and puts the screen measures of
    // a 960x540 screen back.
    ~ScreenKit();
    ScreenKit(const ScreenKit&) = delete;
    ScreenKit& operator=(const ScreenKit&) = delete;

    bool ok() const { return gl_.ok(); }
    // Draws `root` (and so computes every node's place) as a frame does.
    void render(Mako::Sprite& root);
    // A press and a release inside `node` as last drawn, each handed to the input
    // dispatcher and then dispatched to the per-frame list, as two frames would.
    void tap(const Mako::Sprite& node);
    void tapAt(float x, float y);
    Mako::Renderer& renderer() { return renderer_; }

  private:
    HeadlessGl gl_;
    Mako::Renderer renderer_;
    std::unique_ptr<RegisteredSheet> sheet_;
};

}  // namespace MakoTest
