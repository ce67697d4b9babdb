// The view's place in the window; main thread in practice.
#include "platform/desktop/ViewGeometry.h"

#include <algorithm>

namespace {

double ratio(int numerator, int denominator) {
    return denominator > 0 ? static_cast<double>(numerator) / denominator : 1.0;
}

}  // namespace

ViewGeometry fitView(int pointWidth, int pointHeight, int windowWidth, int windowHeight,
                     int drawableWidth, int drawableHeight) {
    ViewGeometry g;
    g.pointWidth = pointWidth;
    g.pointHeight = pointHeight;
    g.windowWidth = windowWidth;
    g.windowHeight = windowHeight;
    g.drawableWidth = drawableWidth;
    g.drawableHeight = drawableHeight;
    if (pointWidth > 0 && pointHeight > 0 && drawableWidth > 0 && drawableHeight > 0) {
        g.scale = std::min(ratio(drawableWidth, pointWidth), ratio(drawableHeight, pointHeight));
    }
    g.pixelWidth = static_cast<int>(pointWidth * g.scale);
    g.pixelHeight = static_cast<int>(pointHeight * g.scale);
    g.offsetX = std::max(0, (drawableWidth - g.pixelWidth) / 2);
    g.offsetY = std::max(0, (drawableHeight - g.pixelHeight) / 2);
    return g;
}

int fullscreenPointWidth(int pointHeight, int drawableWidth, int drawableHeight) {
    return drawableHeight > 0
               ? static_cast<int>(static_cast<double>(drawableWidth) * pointHeight / drawableHeight)
               : pointHeight;
}

float ViewGeometry::pointX(float x) const {
    const double pixels = x * ratio(drawableWidth, windowWidth);
    return static_cast<float>((pixels - offsetX) / scale);
}

float ViewGeometry::pointY(float y) const {
    const double pixels = y * ratio(drawableHeight, windowHeight);
    return static_cast<float>((pixels - offsetY) / scale);
}

float ViewGeometry::windowX(float x) const {
    return static_cast<float>((x * scale + offsetX) / ratio(drawableWidth, windowWidth));
}

float ViewGeometry::windowY(float y) const {
    return static_cast<float>((y * scale + offsetY) / ratio(drawableHeight, windowHeight));
}
