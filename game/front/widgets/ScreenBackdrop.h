// A full-screen picture that fades in and out behind a screen: the menus' backdrop, or the dim
// veil behind the special power's cut-in. Main thread only.
#pragma once

#include <memory>

namespace Mako {
class Sprite;
}

namespace Runa {

enum class BackdropKind {
    // "bg_level_select" at full opacity, 20 frames to fade in or out: behind the title, the city
    // selection, the missions and the shop.
    Menu,
    // "black.png" at half opacity, 10 frames each way: behind the special power's cut-in.
    Dim,
};

// Hidden after construction. The owner adds sprite() under its own node, places it (the screens
// use the screen centre) and calls update every frame while the backdrop exists. The backdrop
// owns its sprite even while it hangs in the owner's tree: delete the backdrop before that tree.
class ScreenBackdrop {
  public:
    explicit ScreenBackdrop(BackdropKind kind);
    // Takes the sprite out of its parent and deletes it.
    ~ScreenBackdrop();
    ScreenBackdrop(const ScreenBackdrop&) = delete;
    ScreenBackdrop& operator=(const ScreenBackdrop&) = delete;

    // Visible and fading in from transparent.
    void show();
    // Visible and fading in: from transparent when the flag is set, else at full opacity at once
    // (the title screen's cover opens on the backdrop already there).
    void show(bool fromTransparent);
    // Starts fading out from the current opacity; the sprite hides once nearly transparent.
    void fadeOut();
    // One frame of the fade: a step of 0.05 toward the target (1.0, or 0.5 for the dim veil), or
    // toward 0 while fading out. A hidden backdrop does not change.
    void update();

    Mako::Sprite* sprite() const { return sprite_.get(); }
    bool fadingIn() const { return fadingIn_; }
    // The opacity the fade-in stops at.
    float target() const { return target_; }

  private:
    std::unique_ptr<Mako::Sprite> sprite_;
    float target_;
    bool fadingIn_ = false;
};

}  // namespace Runa
