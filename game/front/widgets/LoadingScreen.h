// The loading overlay: a dark veil over the whole screen with the loading message in the middle
// and a turning spinner in the top-right corner. Main thread only.
#pragma once

#include <memory>

namespace Mako {
class Sprite;
}

namespace Runa {

// Built from the frames "black.png", "msg.png" and "spinner.png" (the "preload" sheet; a missing
// frame leaves its node empty, with a log line). The owner places root() (both owners use the
// screen centre), adds it under its own node and calls spin once a frame. The overlay owns its
// three nodes even while they hang in the owner's tree: delete the overlay before that tree.
class LoadingScreen {
  public:
    LoadingScreen();
    // Takes the message, the spinner and the veil out of their parents and deletes them, in that
    // order.
    ~LoadingScreen();
    LoadingScreen(const LoadingScreen&) = delete;
    LoadingScreen& operator=(const LoadingScreen&) = delete;

    // One frame of the spinner: a turn of 0.07 radians, never wrapped.
    void spin();

    // The veil, 1.2 times the screen each way, centred on its position; the other two are its
    // children.
    Mako::Sprite* root() const { return root_.get(); }
    const Mako::Sprite& message() const { return *message_; }
    const Mako::Sprite& spinner() const { return *spinner_; }

  private:
    std::unique_ptr<Mako::Sprite> root_;
    std::unique_ptr<Mako::Sprite> message_;
    std::unique_ptr<Mako::Sprite> spinner_;
};

}  // namespace Runa
