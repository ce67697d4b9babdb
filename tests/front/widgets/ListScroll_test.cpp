// The list screens' scroll: a fling's inertia, the ease back from either end, a list shorter than
// the screen, and where the rows show.
#include "game/front/widgets/ListScroll.h"

#include <cmath>

#include <gtest/gtest.h>

#include "game/front/widgets/ScreenMetrics.h"

namespace list_scroll_test {
namespace {

using Runa::ListScroll;
using Runa::RowPlacement;

// A drag from y 300 by `dy` in one move, then let go (or not).
void drag(ListScroll& scroll, float dy, bool release) {
    scroll.touchBegan(300.0f);
    scroll.touchMoved(300.0f + dy);
    if (release) {
        scroll.touchEnded();
    }
}

TEST(ListScroll, ALongListScrollsDownToItsLastRowInTheMiddleOfTheScreen) {
    EXPECT_FLOAT_EQ(ListScroll(60).minimumOffset(), 270.0f - 6000.0f);
    EXPECT_FLOAT_EQ(ListScroll(10).minimumOffset(), 270.0f - 1000.0f);
    const ListScroll scroll(10);
    EXPECT_EQ(scroll.offset(), 0.0f);
    EXPECT_EQ(scroll.velocity(), 0.0f);
    EXPECT_FALSE(scroll.dragging());
}

TEST(ListScroll, AFlingCarriesOnWithItsSpeedShrinkingByATenthAFrame) {
    ListScroll scroll(60);
    drag(scroll, -40.0f, true);
    for (int n = 1; n <= 30; ++n) {
        scroll.step();
        EXPECT_NEAR(scroll.velocity(), -40.0 * std::pow(0.9, n), 1e-3) << n;
        EXPECT_NEAR(scroll.offset(), -40.0 * 0.9 * (1 - std::pow(0.9, n)) / 0.1, 1e-2) << n;
    }
}

TEST(ListScroll, HeldItFollowsTheFingerAndLetGoAboveTheTopItShrinksByATenthAFrame) {
    ListScroll scroll(60);
    drag(scroll, 40.0f, false);
    for (int i = 0; i < 5; ++i) {
        scroll.step();
    }
    EXPECT_GT(scroll.offset(), 100.0f) << "no pull back while held";
    // The finger rests, then lets go.
    scroll.touchBegan(340.0f);
    scroll.touchEnded();
    const double start = scroll.offset();
    for (int n = 1; n <= 30; ++n) {
        scroll.step();
        EXPECT_NEAR(scroll.offset(), start * std::pow(0.9, n), 1e-3) << n;
        EXPECT_EQ(scroll.velocity(), 0.0f);
    }
}

TEST(ListScroll, LetGoBeyondTheBottomEndItClosesATenthOfTheExcessAFrame) {
    ListScroll scroll(3);
    const double minimum = scroll.minimumOffset();
    ASSERT_FLOAT_EQ(minimum, -30.0f);
    // Dragged 200 units up and held: the list follows; then the finger rests and lets go.
    drag(scroll, -200.0f, false);
    for (int i = 0; i < 3; ++i) {
        scroll.step();
    }
    scroll.touchBegan(100.0f);
    scroll.touchEnded();
    const double excess = scroll.offset() - minimum;
    ASSERT_LT(excess, -300.0);
    for (int n = 1; n <= 40; ++n) {
        scroll.step();
        EXPECT_NEAR(scroll.offset() - minimum, excess * std::pow(0.9, n), 1e-2) << n;
        EXPECT_EQ(scroll.velocity(), 0.0f);
    }
}

// With two rows the bottom end lies below the top: let go anywhere, both rules run every frame
// and the list comes to rest at the one point where they cancel, without swinging.
TEST(ListScroll, AListShorterThanTheScreenComesToRestWithoutSwinging) {
    ListScroll scroll(2);
    ASSERT_FLOAT_EQ(scroll.minimumOffset(), 70.0f);
    drag(scroll, 300.0f, true);
    float previous = 0.0f;
    float last = 0.0f;
    for (int n = 0; n < 400; ++n) {
        scroll.step();
        if (n > 20) {
            // Monotonic once the fling has spent itself.
            EXPECT_LE(std::abs(scroll.offset() - last), std::abs(last - previous) + 1e-3f) << n;
        }
        previous = last;
        last = scroll.offset();
    }
    // x = 0.9 x + (0.9 x - m) x -0.1 settles at x = 0.1 m / 0.19.
    EXPECT_NEAR(scroll.offset(), 0.1 * 70.0 / 0.19, 1e-2);
}

TEST(ListScroll, RowsFadeOverTheHundredUnitsAboveTheTopAndHideBelowTheLimit) {
    struct Case {
        float rowY;  // at rest at the top, a row stands at d = rowY - 50
        bool tablet;
        bool beyondLimit;
        float fade;
    };
    const Case cases[] = {
        {50.0f, false, false, 0.0f},    // the first row
        {550.0f, false, false, 0.0f},   // d 500: the sixth row still shows
        {570.0f, false, false, 0.0f},   // d 520: the limit itself shows
        {650.0f, false, true, 0.0f},    // d 600: the seventh row is hidden
        {850.0f, true, false, 0.0f},    // d 800 on a 4:3 screen
        {851.0f, true, true, 0.0f},     // just past it
        {0.0f, false, false, 0.5f},     // 50 above the top: half faded
        {-50.0f, false, false, 1.0f},   // 100 above: gone
        {-500.0f, false, false, 1.0f},  // far above: held at gone
    };
    for (const Case& c : cases) {
        Runa::isTabletAspect = c.tablet;
        const RowPlacement placement = ListScroll(10).placeRow(c.rowY);
        EXPECT_EQ(placement.beyondLimit, c.beyondLimit) << c.rowY;
        EXPECT_FLOAT_EQ(placement.fade, c.fade) << c.rowY;
    }
    Runa::isTabletAspect = false;
}

}  // namespace
}  // namespace list_scroll_test
