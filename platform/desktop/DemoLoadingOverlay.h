// The desktop stand-in's loading overlay: a dark veil over the screen with the loading message in
// the middle and a turning spinner in the top-right corner, drawn from the "preload" sheet's
// frames. A stand-in until the game's own overlay is built. Main thread only.
#pragma once

#include <memory>

#include "platform/desktop/DemoMetrics.h"

namespace Mako {
class Sprite;
}

class DemoLoadingOverlay {
  public:
    // Builds the veil ("black.png"), the message ("msg.png") and the spinner ("spinner.png"); the
    // "preload" sheet must have become sprite frames. The owner places root() (both owners of
    // the game's overlay use the screen centre) and adds it under its own node.
    explicit DemoLoadingOverlay(const DemoMetrics& metrics);
    // Takes the root out of the owner's tree and deletes the three nodes, so delete the overlay
    // before that tree.
    ~DemoLoadingOverlay();
    DemoLoadingOverlay(const DemoLoadingOverlay&) = delete;
    DemoLoadingOverlay& operator=(const DemoLoadingOverlay&) = delete;

    // One frame of the spinner: a turn of 0.07 radians, never wrapped.
    void spin();
    // Scales the veil's opacity (and so the message's and the spinner's) by `opacity`, 0 to 1.
    void setOpacity(float opacity);

    Mako::Sprite* root() const { return root_.get(); }
    const Mako::Sprite& spinner() const { return *spinner_; }

  private:
    std::unique_ptr<Mako::Sprite> root_;  // the veil; the message and spinner are its children
    Mako::Sprite* message_ = nullptr;     // owned by root_
    Mako::Sprite* spinner_ = nullptr;     // owned by root_
};
