// Reading a drawn frame back from GL and writing it as a PNG: the headless run's screenshots and
// the shell's tests. Main thread, with the view's context current.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/desktop/ViewGeometry.h"

// A picture, 8-bit RGBA, rows from the top down.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The view's rectangle of the current framebuffer, the first row at the top. Alpha is forced to
// 255: the window has no alpha channel worth keeping.
FramePixels readFramePixels(const ViewGeometry& view);

// Writes the picture as a PNG file; false, with a log line, when it cannot be written.
bool writePng(const FramePixels& pixels, const std::string& path);
