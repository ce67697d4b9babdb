// Where the game's view sits in the window: its size in points, pixels per point, and the
// mapping from window coordinates to points. Plain value type; main thread in practice.
#pragma once

struct ViewGeometry {
    // The view in points: the renderer's size, the space of drawing and of touches.
    int pointWidth = 0;
    int pointHeight = 0;
    // The window in SDL's window coordinates (pixels on X11, points on high-density Wayland).
    int windowWidth = 0;
    int windowHeight = 0;
    // The window's drawable in pixels.
    int drawableWidth = 0;
    int drawableHeight = 0;
    // The view in pixels, and its top-left corner in the drawable: the view keeps its shape and
    // is centred, so a window of another shape shows black bars on two sides.
    int pixelWidth = 0;
    int pixelHeight = 0;
    int offsetX = 0;
    int offsetY = 0;
    // Pixels per point.
    double scale = 1.0;

    // The view's lowest pixel row in the drawable as GL counts rows: from the bottom.
    int glBottomRow() const { return drawableHeight - offsetY - pixelHeight; }

    // A position in window coordinates as a position in the view's points.
    float pointX(float windowX) const;
    float pointY(float windowY) const;
    // A position in the view's points as a position in window coordinates.
    float windowX(float pointX) const;
    float windowY(float pointY) const;
};

// The view of `pointWidth` x `pointHeight` points fitted into a window: the largest scale at
// which it fits the drawable, centred. Sizes that are not positive give a scale of 1.
ViewGeometry fitView(int pointWidth, int pointHeight, int windowWidth, int windowHeight,
                     int drawableWidth, int drawableHeight);

// The view's width in points for a full screen: the height in points is kept, and the width
// follows the screen's shape (the game lays its screens out from it).
int fullscreenPointWidth(int pointHeight, int drawableWidth, int drawableHeight);
