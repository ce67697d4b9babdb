// The banner that slides up from the bottom edge when a mission is achieved, one mission at a
// time from a queue. Main thread only.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace Mako {
class Sprite;
}

namespace Runa {

class AchievementRow;

// Each mission shows for 110 frames: it slides in and rests for 90, slides out in the last 20. A
// description too long for the banner is drawn smaller, to end inside it.
// The owner adds container() under its root once, and calls update every frame. Every showing
// moves the container to the end of its parent's children, above screens opened since. The
// pop-up owns its container even while it hangs in the owner's tree: delete the pop-up before
// that tree.
class AchievementPopup {
  public:
    AchievementPopup();
    ~AchievementPopup();
    AchievementPopup(const AchievementPopup&) = delete;
    AchievementPopup& operator=(const AchievementPopup&) = delete;

    // Queues the mission (the id is copied; the same id may wait more than once) and shows it at
    // once when nothing is showing.
    void push(const std::string& id);
    // One frame: the banner eases a fifth of the way to where it is heading, and the showing
    // mission's time runs.
    void update();

    Mako::Sprite* container() const { return container_.get(); }
    bool busy() const { return busy_; }
    int framesLeft() const { return framesLeft_; }
    float targetY() const { return targetY_; }
    // The mission showing; null while idle.
    const AchievementRow* currentRow() const { return row_.get(); }
    const std::deque<std::string>& queue() const { return queue_; }

    // Frames a mission is shown, and the last ones of them spent sliding out.
    static constexpr int kShowFrames = 110;
    static constexpr int kSlideOutFrames = 20;

  private:
    // Shows the next queued mission unless one is showing.
    void showNext();
    // Ends the showing mission and starts the next one waiting.
    void finish();

    bool busy_ = false;
    int framesLeft_ = 0;
    float shownY_;
    float hiddenY_;
    float targetY_;
    std::unique_ptr<Mako::Sprite> container_;
    // Where a row's description must end, in the container's units: inside the banner's picture.
    // None when the banner has no picture, and descriptions keep their scale.
    std::optional<float> textEnd_;
    std::unique_ptr<AchievementRow> row_;
    std::deque<std::string> queue_;
};

}  // namespace Runa
