// What the missions and shop screens share: a root at the screen centre, the menu backdrop, the
// screen's movie laid out for the screen's shape with the list's panel on slot 0, back on slot 1
// and reset on slot 2, and a list of rows scrolled by any touch on the screen. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/anim/ISkeletonMovieListener.h"
#include "engine/input/Button.h"
#include "engine/input/Touch.h"
#include "game/front/widgets/ListScroll.h"

namespace Mako {
class SkeletonMovie;
class Sprite;
}  // namespace Mako

namespace Runa {

class ScreenBackdrop;

// Life: whoever runs the screens creates one, adds root() under its own node, calls show, then
// update once a frame; to leave it, hide, then delete it. While shown the screen is on the
// per-frame input list, where any touch drags the list. A click's notification may close the
// screen: delete it only at a safe point after the click has returned (the end of the frame),
// never inside the notification.
//
// The screen hangs its own labels under root() and its list under the list slot; it deletes them
// (taking the list off its slot) in its own destructor, before this one deletes the nodes they
// hung on.
class ListScreen : public Mako::IButtonListener,
                   public Mako::ISkeletonMovieListener,
                   public Mako::IInputListener {
  public:
    // Leaves the input list, then deletes the buttons (listeners cleared first), the movie (its
    // listener cleared), the backdrop and the root, in that order.
    ~ListScreen() override;
    ListScreen(const ListScreen&) = delete;
    ListScreen& operator=(const ListScreen&) = delete;

    // One frame; nothing while the root is hidden, and the list moves only while shown.
    void update();

    // Once the opening animation has ended, back acts, and reset too with "debug": clearing
    // progress is a tool for testing the game, never a player's button.
    void onAnimationComplete(Mako::SkeletonMovie* movie, const std::string& animation) override;
    void touchBegan(Mako::TouchList touches) override;
    void touchMoved(Mako::TouchList touches) override;
    void touchEnded(Mako::TouchList touches) override;
    void touchCancelled(Mako::TouchList touches) override;

    Mako::Sprite* root() const { return root_.get(); }
    bool shown() const { return shown_; }
    const Mako::SkeletonMovie& movie() const { return *movie_; }
    // Null when the movie's file has no slot for it.
    Mako::Button* backButton() const { return back_.get(); }
    Mako::Button* resetButton() const { return reset_.get(); }
    const ListScroll& scroll() const { return scroll_; }

  protected:
    // Hidden. `movieName` is the catalogue's movie; what its file lacks is left out with a log
    // line. The buttons have no listener. `rowCount` rows scroll.
    ListScreen(const char* movieName, int rowCount);

    // Hangs the list's container on slot 0, scaled with the screen's width, at x. Not owned; it
    // is moved by update while shown.
    void hangList(Mako::Sprite& container, float x);
    // Shown: root visible, "show" played, the backdrop fading in, the screen on the input list.
    void open();
    // Not shown: off the input list, back and reset stop acting.
    void close();
    // Fades the rows by where they stand, after every step of the list and at show.
    virtual void placeRows() = 0;
    // Fits the rows to the list's panel (the picture of the list's slot): they rest from
    // `listTop` down, fade as they rise above it so as to be gone before any part of them leaves
    // the panel's top, and are hidden before any part of them would pass its bottom. The rows are
    // the list container's children; their own children's pictures tell how far a row reaches.
    // Call it once the list is hung; the band follows the panel's picture and the rows' pictures
    // at every step of the list. Without a panel the rows keep the default band.
    void fitRowsToPanel(float listTop);
    // Where the rows' texts must end: a little inside the panel's right edge, in the list
    // container's units. None until the panel has its picture (the movie poses it at its first
    // step) and while no list hangs.
    std::optional<float> panelRight() const;

  private:
    void fitBand();

    const char* movieName_;
    // Where the first row rests, once fitRowsToPanel was called; negative before.
    float listTop_ = -1.0f;
    bool shown_ = false;
    ListScroll scroll_;
    Mako::Sprite* list_ = nullptr;
    std::unique_ptr<Mako::Sprite> root_;
    std::unique_ptr<ScreenBackdrop> backdrop_;
    std::unique_ptr<Mako::SkeletonMovie> movie_;
    std::unique_ptr<Mako::Button> back_;
    std::unique_ptr<Mako::Button> reset_;
};

// The rows' text scale: larger on a 4:3 screen, where the whole movie is drawn smaller.
float listTextScale();

}  // namespace Runa
