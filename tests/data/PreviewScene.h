// A scene of filled rectangles, sprites, text labels and skeleton movies posed at chosen moments,
// drawn headless by the engine for the preview tests of tests/data/ (their goldens live in
// docs/engine-previews/). Test thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonMovie.h"
#include "engine/scene/Sprite.h"
#include "engine/text/BitmapText.h"
#include "tests/support/HeadlessGl.h"
#include "tests/support/TestImage.h"

namespace MakoTest {

// llvmpipe draws the same scene to the same bytes on every run and thread count. The tolerance
// only absorbs last-bit rounding of linear texture filtering and blending between llvmpipe builds
// that compile for other SIMD widths; a glyph or limb misplaced, missing, turned the wrong way or
// blended wrongly changes pixels by far more than 2 levels.
constexpr int kGoldenTolerance = 2;

// Where the goldens live, which the art direction links.
inline const std::string kGoldenFolder = MAKO_SOURCE_DIR "/docs/engine-previews/";

// The run's sky, and the ground and ink of the preview rows.
constexpr std::uint32_t kSky = 0x9be6f0;
constexpr std::uint32_t kGround = 0x76be50;
constexpr std::uint32_t kInk = 0x23183b;

// The scene starts as the sky. Everything added is owned by the scene; labels and movies are
// deleted before the root, so that their roots leave the tree first.
class PreviewScene {
  public:
    PreviewScene(int width, int height);
    ~PreviewScene();
    PreviewScene(const PreviewScene&) = delete;
    PreviewScene& operator=(const PreviewScene&) = delete;

    void fill(float x, float y, float w, float h, std::uint32_t rgb);
    // A row's ground: a green strip under an ink line, across the scene's width, at y.
    void ground(float y, float width);

    // A label of `font` whose line is centred on y, starting at x (or centred on it).
    void label(const char* font, const std::string& text, float x, float y,
               Mako::TextAlignment alignment = Mako::TextAlignment::Left);

    // The movie's root at (x, y) and at `scale`, posed at `time` frames into the animation. The
    // movie stays the scene's; the caller may hang sprites under its slot nodes.
    Mako::SkeletonMovie& movie(const Mako::SkeletonData& data, const std::string& animation,
                               float time, float x, float y, float scale = 1.0f);

    // A sprite of the frame found for `frame`, its top-left corner at (x, y) until the caller
    // anchors it otherwise.
    Mako::Sprite& sprite(const std::string& frame, float x, float y);

    TestImage draw(HeadlessGl& gl);

  private:
    Mako::Sprite root_;
    std::vector<std::unique_ptr<Mako::BitmapText>> labels_;
    std::vector<std::unique_ptr<Mako::SkeletonMovie>> movies_;
};

}  // namespace MakoTest
