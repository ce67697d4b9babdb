// The list screens' scroll. Main thread only.
#include "game/front/widgets/ListScroll.h"

#include "engine/math/MathUtils.h"
#include "game/front/widgets/ScreenMetrics.h"

namespace Runa {

namespace {
constexpr double kGlide = 0.9;
constexpr double kPullBack = -0.1;
// Below this place a row is off the screen's bottom edge, unless the screen sets its band.
constexpr float kLowestRow = 570.0f;
constexpr float kTabletLowestRow = 850.0f;
}  // namespace

ListScroll::ListScroll(int rowCount)
    : minimumOffset_(screenHeight / 2 - static_cast<float>(rowCount) * kRowSpacing) {
    band_.lowest = isTabletAspect ? kTabletLowestRow : kLowestRow;
}

void ListScroll::touchBegan(float y) {
    dragging_ = true;
    lastTouchY_ = y;
    velocity_ = 0.0f;
}

void ListScroll::touchMoved(float y) {
    velocity_ = y - lastTouchY_;
    lastTouchY_ = y;
}

void ListScroll::touchEnded() {
    dragging_ = false;
}

void ListScroll::step() {
    velocity_ = static_cast<float>(velocity_ * kGlide);
    offset_ += velocity_;
    if (offset_ > 0.0f && !dragging_) {
        offset_ = static_cast<float>(offset_ * kGlide);
        velocity_ = 0.0f;
    }
    // A list shorter than the screen has its minimum above 0: both rules then meet at a rest
    // point between the two, reached without swinging.
    if (offset_ < minimumOffset_ && !dragging_) {
        offset_ = static_cast<float>(offset_ +
                                     (static_cast<double>(offset_) - minimumOffset_) * kPullBack);
        velocity_ = 0.0f;
    }
}

RowPlacement ListScroll::placeRow(float rowY) const {
    const float y = offset_ + rowY;
    RowPlacement placement;
    if (y > band_.lowest) {
        placement.beyondLimit = true;
    } else if (y < band_.top) {
        placement.fade = Mako::MathUtils::clamp((band_.top - y) / band_.fadeLength, 0.0f, 1.0f);
    }
    return placement;
}

}  // namespace Runa
