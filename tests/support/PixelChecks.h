// Pixel checks for GoogleTest that leave the picture under the test output folder when they fail,
// so a person can look at it. Test threads.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestImage.h"

namespace MakoTest {

// One expected pixel: the colour at (x, y), each channel within `tolerance`.
struct PixelCheck {
    int x = 0;
    int y = 0;
    Pixel expected;
    int tolerance = 0;
};

// Writes the image under the test output folder as "<Suite>.<Test>[-label].png" (the current
// test's names), prints the path and returns it.
std::string saveTestImage(const TestImage& image, const std::string& label = "");

// Checks every pixel of the table. On any mismatch the image is saved with saveTestImage and the
// failure lists each wrong pixel and the image's path. With MAKO_KEEP_TEST_IMAGES set in the
// environment the image is saved even when everything matches, for a person to look at.
::testing::AssertionResult pixelsMatch(const TestImage& image,
                                       const std::vector<PixelCheck>& checks,
                                       const std::string& label = "");

// Compares the image with the golden PNG at `goldenPath`, pixel by pixel, each channel within
// `tolerance`. With MAKO_UPDATE_GOLDEN=1 in the environment the image is first written over the
// golden (creating its folder), so the comparison passes and the new golden is there to look at
// and commit. On a mismatch the image is saved with saveTestImage and the failure gives the
// number of pixels that differ, the largest difference and where the first one is.
::testing::AssertionResult matchesGolden(const TestImage& image, const std::string& goldenPath,
                                         int tolerance);

}  // namespace MakoTest
