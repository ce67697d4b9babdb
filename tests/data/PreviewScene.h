// A scene for the engine-drawn previews of the bundle: filled rectangles, sprites, text labels and
// skeleton movies posed at chosen moments under one root, drawn headless into a picture. Test
// thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonMovie.h"
#include "engine/scene/Sprite.h"
#include "engine/text/BitmapText.h"
#include "tests/support/HeadlessGl.h"

namespace MakoTest {

// The run's sky, which every preview is drawn on.
constexpr std::uint32_t kPreviewSky = 0x9be6f0;

// llvmpipe draws the same scene to the same bytes on every run and thread count. The tolerance
// only absorbs last-bit rounding of linear texture filtering and blending between llvmpipe builds
// that compile for other SIMD widths; a glyph or limb misplaced, missing, turned the wrong way or
// blended wrongly changes pixels by far more than 2 levels.
constexpr int kPreviewGoldenTolerance = 2;

// Where the goldens live, ending in "/".
std::string previewGoldenFolder();

// Everything added is owned by the scene. Labels and movies are deleted before the root, so that
// their roots leave the tree first.
class PreviewScene {
  public:
    // A width x height scene filled with the sky.
    PreviewScene(int width, int height);
    ~PreviewScene();
    PreviewScene(const PreviewScene&) = delete;
    PreviewScene& operator=(const PreviewScene&) = delete;

    void fill(float x, float y, float w, float h, std::uint32_t rgb);

    // A label of `font` whose line is centred on y, starting at x (or centred on it).
    void label(const char* font, const std::string& text, float x, float y,
               Mako::TextAlignment alignment = Mako::TextAlignment::Left);

    // The movie's root at (x, y), posed at `time` frames into the animation. The movie stays the
    // scene's; the caller may hang sprites under its slot nodes.
    Mako::SkeletonMovie& movie(const Mako::SkeletonData& data, const std::string& animation,
                               float time, float x, float y);

    // A sprite of the frame found for `frame`, its top-left corner at (x, y) until the caller
    // anchors it otherwise.
    Mako::Sprite& sprite(const std::string& frame, float x, float y);

    MakoTest::TestImage draw(MakoTest::HeadlessGl& gl);

  private:
    Mako::Sprite root_;
    std::vector<std::unique_ptr<Mako::BitmapText>> labels_;
    std::vector<std::unique_ptr<Mako::SkeletonMovie>> movies_;
};

}  // namespace MakoTest
