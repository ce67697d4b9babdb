// Clamp, the re-seeding random helpers and the point-in-triangle test. Main thread only.
#include "engine/math/MathUtils.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <utility>

namespace Mako::MathUtils {
namespace {

// Calls left until the next re-seed; 0 means "re-seed on the next call".
int reseedCountdown = 0;
// Every 11th call re-seeds: the counter is set to 10 after a re-seed.
constexpr int kCallsBetweenReseeds = 10;

SecondsSource& timeSource() {
    static SecondsSource source;
    return source;
}

SeedFunction& seedFunction() {
    static SeedFunction seed;
    return seed;
}

DrawFunction& drawFunction() {
    static DrawFunction draw;
    return draw;
}

std::int64_t nowSeconds() {
    if (timeSource()) {
        return timeSource()();
    }
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::int32_t drawInteger() {
    if (drawFunction()) {
        return drawFunction()();
    }
    return static_cast<std::int32_t>(std::rand());
}

int sign(float v) {
    return (v > 0.0f) - (v < 0.0f);
}

}  // namespace

float clamp(float v, float a, float b) {
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    if (v < lo) {
        return lo;
    }
    if (v > hi) {
        return hi;
    }
    return v;
}

void seedRandom() {
    // Two readings multiplied in unsigned 32-bit arithmetic, which wraps instead of overflowing.
    const auto first = static_cast<std::uint32_t>(nowSeconds());
    const auto second = static_cast<std::uint32_t>(nowSeconds());
    const std::uint32_t seed = first * second;
    if (seedFunction()) {
        seedFunction()(seed);
    } else {
        std::srand(seed);
    }
}

float random01() {
    if (reseedCountdown == 0) {
        seedRandom();
        reseedCountdown = kCallsBetweenReseeds;
    } else {
        --reseedCountdown;
    }
    // Single precision on purpose: the top integers round up to exactly 1.0.
    return static_cast<float>(drawInteger()) * (1.0f / 2147483648.0f);
}

float randomRange(float a, float b) {
    const float r = random01();
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    return lo + r * (hi - lo);
}

std::int32_t randomInt() {
    return drawInteger();
}

bool pointInTriangle(float x, float y, float x0, float y0, float x1, float y1, float x2, float y2) {
    const float ax = x0 - x, ay = y0 - y;
    const float bx = x1 - x, by = y1 - y;
    const float cx = x2 - x, cy = y2 - y;
    const int s1 = sign(ax * by - ay * bx);
    const int s2 = sign(bx * cy - by * cx);
    if (s1 != s2) {
        return false;
    }
    const int s3 = sign(cx * ay - cy * ax);
    // All three zero happens only for a triangle of zero area: it contains nothing.
    return s2 == s3 && s1 != 0;
}

void setTimeSource(SecondsSource source) {
    timeSource() = std::move(source);
}

void setGenerator(SeedFunction seed, DrawFunction draw) {
    seedFunction() = std::move(seed);
    drawFunction() = std::move(draw);
}

void resetReseedCounter() {
    reseedCountdown = 0;
}

}  // namespace Mako::MathUtils
