// Pixel-table checks that save the picture on failure. Test threads.
#include "tests/support/PixelChecks.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace MakoTest {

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
