// Images read back from GL in tests: pixel access, PNG writing, and pixel checks that leave the
// picture under the test output folder when they fail. Any test thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace MakoTest {

struct Pixel {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;
    bool operator==(const Pixel&) const = default;
};

// 8-bit RGBA, rows from the top.
struct TestImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Pixel at(int x, int y) const;
};

// One expected pixel: the colour at (x, y), each channel within `tolerance`.
struct PixelCheck {
    int x = 0;
    int y = 0;
    Pixel expected;
    int tolerance = 0;
};

// Writes the image as an RGBA PNG; false (with a message on stderr) when it cannot.
bool writePng(const TestImage& image, const std::string& path);
// Reads an RGBA PNG; an empty image when it cannot.
TestImage readPng(const std::string& path);

// Writes the image under the test output folder as "<Suite>.<Test>[-label].png" (the current
// test's names), prints the path and returns it.
std::string saveTestImage(const TestImage& image, const std::string& label = "");

// Checks every pixel of the table. On any mismatch the image is saved with saveTestImage and the
// failure lists each wrong pixel and the image's path. With MAKO_KEEP_TEST_IMAGES set in the
// environment the image is saved even when everything matches, for a person to look at.
::testing::AssertionResult pixelsMatch(const TestImage& image,
                                       const std::vector<PixelCheck>& checks,
                                       const std::string& label = "");

}  // namespace MakoTest
