// Rectangle intersection. Any thread.
#include "engine/math/Rect.h"

#include <algorithm>

namespace Mako {

void Rect::intersect(const Rect& a, const Rect& b, Rect& out) {
    if (b.x > a.x + a.w || b.x + b.w < a.x || b.y > a.y + a.h || b.y + b.h < a.y) {
        out = Rect();
        return;
    }
    // Computed into a local first: out may be a or b.
    Rect r;
    r.x = std::max(a.x, b.x);
    r.y = std::max(a.y, b.y);
    r.w = std::min(a.x + a.w, b.x + b.w) - r.x;
    r.h = std::min(a.y + a.h, b.y + b.h) - r.y;
    out = r;
}

}  // namespace Mako
