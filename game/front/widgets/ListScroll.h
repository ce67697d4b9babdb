// The vertical scroll of the missions and shop lists: dragged by any touch on the screen, carried
// on by inertia after the release, eased back when let go beyond either end, and where each row
// then stands. Main thread only.
#pragma once

namespace Runa {

// How a row shows at the list's current scroll.
struct RowPlacement {
    // Below the lowest place a row is shown: the row is hidden and must not act.
    bool beyondLimit = false;
    // 0 inside the list; growing to 1 as the row rises above the list's top, where it is gone.
    float fade = 0.0f;
};

// Where the rows are shown, in the list's own units (those of the rows' y and the offset),
// measured to a row's y: the list's top, where the first row rests and above which rows fade; how
// far above it a row is gone; and the lowest place a row is shown.
struct RowBand {
    float top = 50.0f;
    float fadeLength = 100.0f;
    float lowest = 570.0f;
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

    // Where the rows may show. Until set: the top at 50, rows gone 100 above it, and shown down
    // to 570 (850 on a 4:3 screen).
    void setBand(const RowBand& band) { band_ = band; }
    const RowBand& band() const { return band_; }

    // Where the row at `rowY` (in list units) stands: with y = offset + rowY, hidden below the
    // band's lowest place, fading over the band's fade length above its top.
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
    RowBand band_;
};

}  // namespace Runa
