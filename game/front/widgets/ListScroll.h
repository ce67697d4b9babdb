// The vertical scroll of the missions and shop lists: dragged by any touch on the screen, carried
// on by inertia after the release, eased back when let go beyond either end, and where each row
// then stands. Main thread only.
#pragma once

namespace Runa {

// How a row shows at the list's current scroll.
struct RowPlacement {
    // Below the visibility limit: the row is hidden and must not act.
    bool beyondLimit = false;
    // 0 inside the list; growing to 1 over the 100 units above its top, where the row is gone.
    float fade = 0.0f;
};

// Offsets are in the list's own units: 0 with the first row at the top, negative as the list
// moves up to show later rows. The owner feeds it the primary touch's y of every touch event and
// steps it once a frame while its screen is shown.
class ListScroll {
  public:
    // Rows stand this far apart, in list units.
    static constexpr float kRowSpacing = 100.0f;

    // A list of `rowCount` rows, at rest at its top: it scrolls down until its last row sits in
    // the middle of the screen.
    explicit ListScroll(int rowCount);

    // A touch anywhere starts a drag and stops the list.
    void touchBegan(float y);
    // The latest movement becomes the list's speed.
    void touchMoved(float y);
    // Ended and cancelled alike let the list go.
    void touchEnded();

    // One frame: the speed shrinks by a tenth and moves the list; let go beyond the top, the
    // offset shrinks by a tenth, and beyond the bottom end it closes a tenth of the excess, the
    // speed stopping in both cases. Computed in double precision, stored as float.
    void step();

    // Where the row at `rowY` (in list units) stands: d = offset + rowY - 50, hidden beyond the
    // visibility limit (520, or 800 on a 4:3 screen), fading over the 100 units above the top.
    RowPlacement placeRow(float rowY) const;

    bool dragging() const { return dragging_; }
    float lastTouchY() const { return lastTouchY_; }
    float velocity() const { return velocity_; }
    float offset() const { return offset_; }
    float minimumOffset() const { return minimumOffset_; }

  private:
    bool dragging_ = false;
    float lastTouchY_ = 0.0f;
    float velocity_ = 0.0f;
    float offset_ = 0.0f;
    float minimumOffset_;
};

}  // namespace Runa
