// The loader-thread pattern on the test harness: a texture uploaded on another thread in a shared
// context, with no surface, is drawn by the main context.
#include <EGL/egl.h>
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/render/GlState.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "tests/support/HeadlessGl.h"
#include "tests/support/PixelChecks.h"

namespace Mako {
namespace {

TEST(SharedContext, TextureUploadedOnAnotherThreadDrawsOnTheMainContext) {
    MakoTest::HeadlessGl gl(32, 32);
    ASSERT_TRUE(gl.ok());
    auto shared = gl.createSharedContext();
    ASSERT_NE(shared, nullptr);

    Image image;
    std::thread loader([&] {
        ASSERT_TRUE(shared->makeCurrent());
        ASSERT_NE(eglGetCurrentContext(), EGL_NO_CONTEXT);
        const std::uint8_t red[4 * 4] = {255, 0, 0, 255, 255, 0, 0, 255,
                                         255, 0, 0, 255, 255, 0, 0, 255};
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, red);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        bindTexture(-1);
        // A flush alone does not make the upload visible to the other context on Mesa.
        glFinish();
        shared->release();
        image.width = image.height = 2;
        image.texture = static_cast<int>(name);
        image.loaded.store(true, std::memory_order_release);
    });
    loader.join();

    Renderer renderer;
    gl.startRenderer(renderer);
    renderer.clear(0, 0, 0);
    const QuadCorners corners = {0, 0, 32, 0, 32, 32, 0, 32};
    renderer.drawTexturedQuad(image, Rect{0, 0, 2, 2}, corners);
    renderer.flush();
    EXPECT_TRUE(MakoTest::pixelsMatch(gl.readPixels(), {{16, 16, {255, 0, 0, 255}}}));
    const auto name = static_cast<GLuint>(image.texture);
    glDeleteTextures(1, &name);
}

}  // namespace
}  // namespace Mako
