// Frame read-back and PNG writing; main thread with the view's context current.
#include "platform/desktop/FramePixels.h"

#include <GLES/gl.h>
#include <lodepng.h>

#include <cstring>

#include "engine/core/Log.h"

FramePixels readFramePixels(const ViewGeometry& view) {
    const int width = view.pixelWidth;
    const int height = view.pixelHeight;
    FramePixels frame;
    frame.width = width;
    frame.height = height;
    // RGBA takes four bytes a pixel, so a 960-pixel row is 3840 bytes.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<size_t>(height));
    // With an alignment of 1, GL writes rows exactly rowBytes apart, whatever packing other code
    // left set.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom, so the view's lowest row in GL terms is where the read
    // starts.
    glReadPixels(view.offsetX, view.glBottomRow(), width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                 bottomUp.data());
    frame.rgba.resize(bottomUp.size());
    // Flips the rows to top-down order: output row r comes from GL row height-1-r, so with a
    // height of 540, row 0 takes GL row 539.
    for (int row = 0; row < height; ++row) {
        std::memcpy(&frame.rgba[static_cast<size_t>(row) * rowBytes],
                    &bottomUp[static_cast<size_t>(height - 1 - row) * rowBytes], rowBytes);
    }
    // Byte 3 is the first pixel's alpha, and every fourth byte after it is another pixel's alpha.
    for (size_t i = 3; i < frame.rgba.size(); i += 4) {
        frame.rgba[i] = 255;
    }
    return frame;
}

bool writePng(const FramePixels& pixels, const std::string& path) {
    const unsigned error =
        lodepng_encode32_file(path.c_str(), pixels.rgba.data(), static_cast<unsigned>(pixels.width),
                              static_cast<unsigned>(pixels.height));
    // lodepng returns 0 on success; any other code has a readable text for the log line.
    if (error != 0) {
        Mako::printLog("[Shell] could not write %s: %s", path.c_str(), lodepng_error_text(error));
        return false;
    }
    return true;
}
