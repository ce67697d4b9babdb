// Test images: PNG files through LodePNG and pixel-table checks. Test threads.
#include "tests/support/TestImage.h"

#include <lodepng.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace MakoTest {

Pixel TestImage::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return Pixel{-1, -1, -1, -1};
    }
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
    if (lodepng::decode(image.rgba, w, h, path) != 0) {
        return TestImage();
    }
    image.width = static_cast<int>(w);
    image.height = static_cast<int>(h);
    return image;
}

std::string saveTestImage(const TestImage& image, const std::string& label) {
    std::string name = "image";
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
        name = std::string(info->test_suite_name()) + "." + info->name();
    }
    if (!label.empty()) {
        name += "-" + label;
    }
    // Parameterised names hold '/', which would make folders.
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    const std::string path = std::string(MAKO_TEST_OUTPUT_DIR) + "/" + name + ".png";
    std::filesystem::create_directories(MAKO_TEST_OUTPUT_DIR);
    if (writePng(image, path)) {
        std::printf("[TestImage] image written to %s\n", path.c_str());
    }
    return path;
}

::testing::AssertionResult pixelsMatch(const TestImage& image,
                                       const std::vector<PixelCheck>& checks,
                                       const std::string& label) {
    std::ostringstream wrong;
    for (const PixelCheck& c : checks) {
        const Pixel got = image.at(c.x, c.y);
        const bool near = std::abs(got.r - c.expected.r) <= c.tolerance &&
                          std::abs(got.g - c.expected.g) <= c.tolerance &&
                          std::abs(got.b - c.expected.b) <= c.tolerance &&
                          std::abs(got.a - c.expected.a) <= c.tolerance;
        if (!near) {
            wrong << "\n  (" << c.x << ", " << c.y << "): got (" << got.r << ", " << got.g << ", "
                  << got.b << ", " << got.a << "), want (" << c.expected.r << ", " << c.expected.g
                  << ", " << c.expected.b << ", " << c.expected.a << ") +-" << c.tolerance;
        }
    }
    const bool keep = std::getenv("MAKO_KEEP_TEST_IMAGES") != nullptr;
    if (wrong.str().empty()) {
        if (keep) {
            saveTestImage(image, label);
        }
        return ::testing::AssertionSuccess();
    }
    const std::string path = saveTestImage(image, label);
    return ::testing::AssertionFailure() << "pixels differ (image: " << path << "):" << wrong.str();
}

}  // namespace MakoTest
