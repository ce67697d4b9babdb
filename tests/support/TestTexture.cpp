// Test textures uploaded straight from pixels. Test thread with a current GL context.
#include "tests/support/TestTexture.h"

#include <GLES/gl.h>

#include "engine/render/GlState.h"

namespace MakoTest {
namespace {

// Each of the width × height pixels repeats the colour's four channels. A size of zero gives no
// bytes.
std::vector<std::uint8_t> solid(int width, int height, Pixel c) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) {
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                 static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(c.a)});
    }
    return rgba;
}

}  // namespace

TestTexture::TestTexture(int width, int height, const std::vector<std::uint8_t>& rgba) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // An alignment of 1 makes GL read the rows tightly packed, exactly as the vector holds them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // As the image loader does: no image texture stays bound after an upload.
    Mako::bindTexture(-1);
    // The fields are filled as the image loader fills them. byteSize counts 4 bytes per pixel, so
    // 2 × 3 pixels give 24.
    image.width = width;
    image.height = height;
    image.byteSize = width * height * 4;
    image.texture = static_cast<int>(name);
    // The size and texture are stored before loaded is published with release order, and pending
    // is cleared last.
    image.loaded.store(true, std::memory_order_release);
    image.pending.store(false, std::memory_order_release);
}

TestTexture::TestTexture(int width, int height, Pixel color)
    : TestTexture(width, height, solid(width, height, color)) {}

// This deletes the texture by the stored name, so a GL context must still be current.
TestTexture::~TestTexture() {
    const auto name = static_cast<GLuint>(image.texture);
    glDeleteTextures(1, &name);
}

}  // namespace MakoTest
