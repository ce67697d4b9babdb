// A texture made in a test from given pixels, standing in for a loaded image file. Needs a current
// GL context (HeadlessGl) for its whole life; test thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Image.h"
#include "tests/support/TestImage.h"

namespace MakoTest {

// Uploads width x height RGBA pixels (premultiplied, rows from the top) with nearest filtering,
// so pixel checks see exact texels, and fills `image` as the loader would: size, texture,
// loaded. Deletes the texture on destruction.
class TestTexture {
  public:
    TestTexture(int width, int height, const std::vector<std::uint8_t>& rgba);
    // A texture of one colour.
    TestTexture(int width, int height, Pixel color);
    ~TestTexture();
    TestTexture(const TestTexture&) = delete;
    TestTexture& operator=(const TestTexture&) = delete;

    Mako::Image image;
};

}  // namespace MakoTest
