// Benchmark workloads shared by the benchmark programs: a field of moving sprites bouncing inside
// the screen, and the pixels of a soft ball. Benchmark thread only.
#pragma once

#include <cstdint>
#include <vector>

namespace MakoBench {

inline constexpr int kScreenWidth = 960;
inline constexpr int kScreenHeight = 540;
inline constexpr int kBallSize = 32;

// Sprites that move in straight lines and bounce off the screen's edges; the same seed gives the
// same motion, so every renderer compared draws exactly the same frames.
class SpriteField {
  public:
    SpriteField(int count, std::uint32_t seed);

    // Moves every sprite by one frame.
    void step();

    struct Sprite {
        float x, y, vx, vy;
    };
    const std::vector<Sprite>& sprites() const { return sprites_; }

  private:
    std::vector<Sprite> sprites_;
};

// A kBallSize x kBallSize ball with a soft edge, RGBA rows from the top. Premultiplied when
// asked (the engine's textures), straight alpha otherwise.
std::vector<std::uint8_t> ballPixels(bool premultiplied);

}  // namespace MakoBench
