// Images read back from GL in tests and benchmarks: pixel access and PNG files. Any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// Writes the image as an RGBA PNG; false (with a message on stderr) when it cannot.
bool writePng(const TestImage& image, const std::string& path);
// Reads an RGBA PNG; an empty image when it cannot.
TestImage readPng(const std::string& path);

}  // namespace MakoTest
