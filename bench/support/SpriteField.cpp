// Moving sprites and ball pixels for the benchmarks. Benchmark thread only.
#include "bench/support/SpriteField.h"

#include <algorithm>
#include <cmath>

namespace MakoBench {
namespace {

// A small generator of its own, so the workload does not depend on the C library's rand.
float nextUnit(std::uint32_t& state) {
    // A linear congruential step that wraps modulo 2^32 through unsigned arithmetic; the top 24
    // bits over 2^24 give a value in [0, 1) that a float holds exactly.
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

// The same seed always gives the same field: four draws per sprite in the order x, y, vx, vy keep
// each ball wholly on screen and give speeds in [-4, 4).
SpriteField::SpriteField(int count, std::uint32_t seed) {
    sprites_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Sprite s;
        s.x = nextUnit(seed) * (kScreenWidth - kBallSize);
        s.y = nextUnit(seed) * (kScreenHeight - kBallSize);
        s.vx = nextUnit(seed) * 8.0f - 4.0f;
        s.vy = nextUnit(seed) * 8.0f - 4.0f;
        sprites_.push_back(s);
    }
}

void SpriteField::step() {
    constexpr float kMaxX = kScreenWidth - kBallSize;
    constexpr float kMaxY = kScreenHeight - kBallSize;
    for (Sprite& s : sprites_) {
        s.x += s.vx;
        s.y += s.vy;
        // A ball past an edge reverses and is put back on it: at kMaxX - 1 with vx 3 it moves to
        // kMaxX + 2, then vx becomes -3 and x becomes kMaxX.
        if (s.x < 0.0f || s.x > kMaxX) {
            s.vx = -s.vx;
            s.x = std::clamp(s.x, 0.0f, kMaxX);
        }
        if (s.y < 0.0f || s.y > kMaxY) {
            s.vy = -s.vy;
            s.y = std::clamp(s.y, 0.0f, kMaxY);
        }
    }
}

std::vector<std::uint8_t> ballPixels(bool premultiplied) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(kBallSize * kBallSize * 4);
    const float centre = (kBallSize - 1) * 0.5f;
    for (int y = 0; y < kBallSize; ++y) {
        for (int x = 0; x < kBallSize; ++x) {
            // d is 0 at the centre and 1 at half the ball's size, so alpha (1 - d squared) falls
            // to 0 there, and the corners beyond it clamp to 0.
            const float d = std::hypot(x - centre, y - centre) / (kBallSize * 0.5f);
            const float alpha = std::clamp(1.0f - d * d, 0.0f, 1.0f);
            // Green runs from 240 at the centre down to 160 at d = 1; the clamp below keeps the
            // channel a byte.
            const float colour[3] = {255.0f, 160.0f + 80.0f * (1.0f - d), 40.0f};
            for (float c : colour) {
                const float value = premultiplied ? c * alpha : c;
                rgba.push_back(static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f)));
            }
            // The cast truncates, so an alpha of 0.999 stores 254.
            rgba.push_back(static_cast<std::uint8_t>(alpha * 255.0f));
        }
    }
    return rgba;
}

}  // namespace MakoBench
