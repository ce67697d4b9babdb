// Test images: pixel access and PNG files through LodePNG. Any thread.
#include "tests/support/TestImage.h"

#include <lodepng.h>

#include <cstdio>

namespace MakoTest {

Pixel TestImage::at(int x, int y) const {
    // Outside the image every channel is -1, a value that no stored byte can equal.
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return Pixel{-1, -1, -1, -1};
    }
    // Pixels are 4 bytes each, stored row by row. For example, with width 4, the pixel at (1, 2)
    // starts at (2 × 4 + 1) × 4 = 36.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return Pixel{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool writePng(const TestImage& image, const std::string& path) {
    const unsigned error = lodepng::encode(path, image.rgba, static_cast<unsigned>(image.width),
                                           static_cast<unsigned>(image.height));
    if (error != 0) {
        std::fprintf(stderr, "[TestImage] cannot write %s: %s\n", path.c_str(),
                     lodepng_error_text(error));
        return false;
    }
    return true;
}

TestImage readPng(const std::string& path) {
    TestImage image;
    unsigned w = 0, h = 0;
    // On any decode error a default image is returned, with size 0 and no bytes. Anything partly
    // decoded is discarded.
    if (lodepng::decode(image.rgba, w, h, path) != 0) {
        return TestImage();
    }
    image.width = static_cast<int>(w);
    image.height = static_cast<int>(h);
    return image;
}

}  // namespace MakoTest
