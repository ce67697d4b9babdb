// Pixel-table checks that save the picture on failure. Test threads.
#include "tests/support/PixelChecks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace MakoTest {

// Outside a running test there is no current test info, and the name stays "image". For example,
// suite "Hud", test "Shows" and label "paused" give "Hud.Shows-paused.png".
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
    // The path is returned even when writePng fails; only the message depends on the write
    // succeeding.
    const std::string path = std::string(MAKO_TEST_OUTPUT_DIR) + "/" + name + ".png";
    // create_directories does nothing when the folder already exists.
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
        // Channels are compared as ints, each within the same tolerance. A pixel fails if any one
        // channel is off by more than that.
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
    // Keeping only matters on success, because a failure always saves the image.
    const bool keep = std::getenv("MAKO_KEEP_TEST_IMAGES") != nullptr;
    // Nothing was written to `wrong`, so every check passed. An empty check table passes too.
    if (wrong.str().empty()) {
        if (keep) {
            saveTestImage(image, label);
        }
        return ::testing::AssertionSuccess();
    }
    const std::string path = saveTestImage(image, label);
    return ::testing::AssertionFailure() << "pixels differ (image: " << path << "):" << wrong.str();
}

::testing::AssertionResult matchesGolden(const TestImage& image, const std::string& goldenPath,
                                         int tolerance) {
    const char* update = std::getenv("MAKO_UPDATE_GOLDEN");
    // Only the exact value "1" rewrites the golden; any other value is ignored.
    if (update != nullptr && std::string(update) == "1") {
        std::filesystem::create_directories(std::filesystem::path(goldenPath).parent_path());
        if (!writePng(image, goldenPath)) {
            return ::testing::AssertionFailure() << "cannot write the golden " << goldenPath;
        }
        std::printf("[TestImage] golden written to %s\n", goldenPath.c_str());
    }
    // The golden is always read back from disk, even right after it was written.
    const TestImage golden = readPng(goldenPath);
    // The pixel loop reads the golden at the image's coordinates, so the sizes must agree before
    // it runs.
    if (golden.width != image.width || golden.height != image.height) {
        const std::string path = saveTestImage(image);
        return ::testing::AssertionFailure()
               << "golden " << goldenPath << " is " << golden.width << "x" << golden.height
               << ", the image " << image.width << "x" << image.height << " (image: " << path
               << "; MAKO_UPDATE_GOLDEN=1 rewrites the golden)";
    }
    int differing = 0;
    int largest = 0;
    int firstX = -1;
    int firstY = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Pixel a = image.at(x, y);
            const Pixel b = golden.at(x, y);
            // A pixel's difference is its worst channel. For example, red off by 3 and alpha off
            // by 7 gives 7.
            const int difference = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g),
                                             std::abs(a.b - b.b), std::abs(a.a - b.a)});
            // The largest difference is taken over every pixel, including those within tolerance.
            largest = std::max(largest, difference);
            // The post-increment sees 0 only for the first pixel over tolerance. With the
            // row-major scan, that is the topmost, then leftmost, differing pixel.
            if (difference > tolerance && differing++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    if (differing == 0) {
        if (std::getenv("MAKO_KEEP_TEST_IMAGES") != nullptr) {
            // Unlike pixelsMatch, there is no label here, so the saved name is the test's name
            // alone.
            saveTestImage(image);
        }
        return ::testing::AssertionSuccess();
    }
    const std::string path = saveTestImage(image);
    return ::testing::AssertionFailure()
           << differing << " pixels differ from " << goldenPath << " by more than " << tolerance
           << " (largest " << largest << ", first at " << firstX << ", " << firstY
           << "; image: " << path << "; MAKO_UPDATE_GOLDEN=1 rewrites the golden)";
}

}  // namespace MakoTest
