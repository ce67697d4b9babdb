// A float rectangle (x, y, width, height) with its edges, centre and intersection.
// Plain value type; any thread.
#pragma once

namespace Mako {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    float right() const { return x + w; }
    float bottom() const { return y + h; }
    float centerX() const { return x + w * 0.5f; }
    float centerY() const { return y + h * 0.5f; }
    bool isNonEmpty() const { return w > 0.0f && h > 0.0f; }
    bool operator==(const Rect&) const = default;

    // out = the overlap of a and b, or all zeros when they are apart. Rectangles that only touch
    // along an edge overlap with a zero width or height. out may be a or b.
    static void intersect(const Rect& a, const Rect& b, Rect& out);
};

}  // namespace Mako
