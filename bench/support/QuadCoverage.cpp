// The area of quads clipped to the view. Any thread.
#include "bench/support/QuadCoverage.h"

#include <cmath>

namespace MakoBench {
namespace {

struct Point {
    float x;
    float y;
};

// A quad clipped by four half-planes has at most eight corners.
constexpr int kMostCorners = 8;

struct Polygon {
    Point points[kMostCorners + 1];
    int count = 0;
};

// Keeps the part of `in` where side(p) >= 0 (Sutherland-Hodgman, one edge), `side` being linear.
template <typename Side>
Polygon clip(const Polygon& in, Side side) {
    Polygon out;
    for (int i = 0; i < in.count; ++i) {
        const Point a = in.points[i];
        const Point b = in.points[(i + 1) % in.count];
        const float sa = side(a);
        const float sb = side(b);
        if (sa >= 0.0f) {
            out.points[out.count++] = a;
        }
        if ((sa >= 0.0f) != (sb >= 0.0f)) {
            const float t = sa / (sa - sb);
            out.points[out.count++] = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
        }
    }
    return out;
}

double area(const Polygon& polygon) {
    double twice = 0.0;
    for (int i = 0; i < polygon.count; ++i) {
        const Point a = polygon.points[i];
        const Point b = polygon.points[(i + 1) % polygon.count];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::fabs(twice) / 2.0;
}

}  // namespace

double coveredArea(const float* vertices, int quads, float width, float height) {
    double total = 0.0;
    for (int q = 0; q < quads; ++q) {
        const float* v = vertices + q * 12;
        // Corners in turn: TL (vertex 0), TR (1), BR (5), BL (2).
        Polygon polygon;
        polygon.count = 4;
        polygon.points[0] = {v[0], v[1]};
        polygon.points[1] = {v[2], v[3]};
        polygon.points[2] = {v[10], v[11]};
        polygon.points[3] = {v[4], v[5]};
        polygon = clip(polygon, [](Point p) { return p.x; });
        polygon = clip(polygon, [&](Point p) { return width - p.x; });
        polygon = clip(polygon, [](Point p) { return p.y; });
        polygon = clip(polygon, [&](Point p) { return height - p.y; });
        total += area(polygon);
    }
    return total;
}

}  // namespace MakoBench
