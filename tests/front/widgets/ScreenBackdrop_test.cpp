// The backdrops' fades: how many frames each takes, where they stop, and what a hidden one does.
#include "game/front/widgets/ScreenBackdrop.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"

namespace screen_backdrop_test {
namespace {

using Runa::BackdropKind;
using Runa::ScreenBackdrop;

// One update per frame; each fade advances one step per update.
void runFrames(ScreenBackdrop& backdrop, int frames) {
    for (int i = 0; i < frames; ++i) {
        backdrop.update();
    }
}

TEST(Backdrops, FadeInAndOutInTheirOwnNumberOfFrames) {
    struct Case {
        std::string what;
        BackdropKind kind;
        std::function<void(ScreenBackdrop&)> steps;
        float alpha;
        bool visible;
    };
    // Both kinds move alpha by 0.05 a frame: Menu reaches 1.0 in 20 frames and Dim reaches 0.5 in
    // 10. A freshly built backdrop already holds its kind's target alpha but stays hidden until
    // show.
    const Case cases[] = {
        {"built", BackdropKind::Menu, [](ScreenBackdrop&) {}, 1.0f, false},
        {"dim built", BackdropKind::Dim, [](ScreenBackdrop&) {}, 0.5f, false},
        {"menu: 19 frames in", BackdropKind::Menu,
         [](ScreenBackdrop& b) {
             b.show();
             runFrames(b, 19);
         },
         0.95f, true},
        {"menu: 20 frames in", BackdropKind::Menu,
         [](ScreenBackdrop& b) {
             b.show();
             runFrames(b, 20);
         },
         1.0f, true},
        {"menu: held", BackdropKind::Menu,
         [](ScreenBackdrop& b) {
             b.show();
             runFrames(b, 200);
         },
         1.0f, true},
        {"menu: 19 frames out", BackdropKind::Menu,
         [](ScreenBackdrop& b) {
             // Fading out takes the same 20 steps back to 0, and only the final step hides the
             // sprite, so 19 frames out leave it visible at 0.05.
             b.show();
             runFrames(b, 20);
             b.fadeOut();
             runFrames(b, 19);
         },
         0.05f, true},
        {"menu: 20 frames out", BackdropKind::Menu,
         [](ScreenBackdrop& b) {
             b.show();
             runFrames(b, 20);
             b.fadeOut();
             runFrames(b, 20);
         },
         0.0f, false},
        {"dim: 10 frames in", BackdropKind::Dim,
         [](ScreenBackdrop& b) {
             b.show();
             runFrames(b, 10);
         },
         0.5f, true},
        {"dim: 10 frames out", BackdropKind::Dim,
         [](ScreenBackdrop& b) {
             b.show();
             runFrames(b, 10);
             b.fadeOut();
             runFrames(b, 10);
         },
         0.0f, false},
        {"shown at once", BackdropKind::Menu, [](ScreenBackdrop& b) { b.show(false); }, 1.0f, true},
        {"out from half way in", BackdropKind::Menu,
         [](ScreenBackdrop& b) {
             // Six frames in give 0.3. fadeOut starts from that value rather than from full, so
             // two frames out leave 0.2.
             b.show();
             runFrames(b, 6);
             b.fadeOut();
             runFrames(b, 2);
         },
         0.2f, true},
        {"hidden, fading in, not updated", BackdropKind::Menu,
         [](ScreenBackdrop& b) {
             // show drops alpha to 0 to begin the fade. Hiding the sprite makes update skip it, so
             // alpha stays 0 through all five frames.
             b.show();
             b.sprite()->visible = false;
             runFrames(b, 5);
         },
         0.0f, false},
    };
    for (const Case& c : cases) {
        ScreenBackdrop backdrop(c.kind);
        c.steps(backdrop);
        // A tolerance is needed because summed 0.05 steps land a hair off the decimal values
        // listed above.
        EXPECT_NEAR(backdrop.sprite()->color.getAlpha(), c.alpha, 1e-5) << c.what;
        EXPECT_EQ(backdrop.sprite()->visible, c.visible) << c.what;
    }
}

TEST(Backdrops, StopAHairPastTheirTarget) {
    ScreenBackdrop menu(BackdropKind::Menu);
    menu.show();
    runFrames(menu, 40);
    // This is an exact comparison. Twenty float additions of 0.05 overshoot 1.0 slightly, and the
    // fade holds that overshoot unchanged through the twenty extra frames; Dim likewise holds just
    // above 0.5.
    EXPECT_EQ(menu.sprite()->color.getAlpha(), 1.0000001f);
    ScreenBackdrop dim(BackdropKind::Dim);
    dim.show();
    runFrames(dim, 30);
    EXPECT_EQ(dim.sprite()->color.getAlpha(), 0.50000006f);
}

TEST(Backdrops, CoverTheScreenAndLeaveTheTreeTheyHungIn) {
    Mako::Sprite owner;
    {
        ScreenBackdrop backdrop(BackdropKind::Menu);
        owner.addChild(backdrop.sprite());
        // This is the same cover as coverScreen: a 960 by 540 design area grown by a tenth on each
        // edge gives 1152 by 648, with its frame starting at -576.
        EXPECT_FLOAT_EQ(backdrop.sprite()->frameBox.w, 1152.0f);
        EXPECT_FLOAT_EQ(backdrop.sprite()->frameBox.h, 648.0f);
        EXPECT_FLOAT_EQ(backdrop.sprite()->frameBox.x, -576.0f);
    }
    // The backdrop was destroyed at the end of the scope, and with it its sprite was removed from
    // owner.
    EXPECT_TRUE(owner.children().empty());
}

}  // namespace
}  // namespace screen_backdrop_test
