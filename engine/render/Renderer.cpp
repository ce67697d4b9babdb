// The sprite batch renderer over OpenGL ES 1.1 client arrays. Main thread only, main GL context
// current.
#include "engine/render/Renderer.h"

#include <GLES/gl.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/render/GlState.h"
#include "engine/render/Image.h"

namespace Mako {
namespace {

constexpr int kMaxVertices = kMaxQuadsPerBatch * kVerticesPerQuad;

// The one set of batch storage, shared by every renderer (the game has one).
float batchVertices[kMaxVertices * 2];
float batchTexCoords[kMaxVertices * 2];
std::uint8_t batchColors[kMaxVertices * 4];
// The pending colour as it lies in the colour array (bytes R, G, B, A), clamped when set, so that
// adding a quad only copies it.
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;
std::uint32_t pendingColor = kOpaqueWhite;
// Every quad slot from this one on holds opaque white in the colour array, so an untinted quad
// there needs no colour written. Unknown (all slots) until the first untinted batch.
int whiteFromQuad = kMaxQuadsPerBatch;

// The pending colour's alpha byte.
std::uint8_t pendingAlpha() {
    std::uint8_t bytes[4];
    std::memcpy(bytes, &pendingColor, sizeof bytes);
    return bytes[3];
}

std::uint8_t toByte(int channel) {
    return static_cast<std::uint8_t>(std::clamp(channel, 0, 255));
}

std::uint32_t packBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    const std::uint8_t bytes[4] = {r, g, b, a};
    std::uint32_t packed = 0;
    std::memcpy(&packed, bytes, sizeof packed);
    return packed;
}

// truncateChannel, then toByte, in one step: NaN and everything below 1 give 0.
std::uint8_t channelToByte(float channel) {
    if (channel >= 255.0f) {
        return 255;
    }
    return channel >= 1.0f ? static_cast<std::uint8_t>(channel) : 0;
}

// The six vertices TL, TR, BL, TR, BL, BR from the corners TL, TR, BR, BL, each (x, y).
void writePositions(int quad, const QuadCorners& c) {
    float* out = batchVertices + quad * kVerticesPerQuad * 2;
    const float v[kVerticesPerQuad * 2] = {c[0], c[1], c[2], c[3], c[6], c[7],
                                           c[2], c[3], c[6], c[7], c[4], c[5]};
    std::memcpy(out, v, sizeof v);
}

void writeTexCoords(int quad, float uMin, float vMin, float uMax, float vMax) {
    const float uv[kVerticesPerQuad * 2] = {uMin, vMin, uMax, vMin, uMin, vMax,
                                            uMax, vMin, uMin, vMax, uMax, vMax};
    std::memcpy(batchTexCoords + quad * kVerticesPerQuad * 2, uv, sizeof uv);
}

// Writes the pending colour for the quad's six vertices, unless the slot holds white already and
// the pending colour is white. Returns whether the colour is a tint (not opaque white).
bool writePendingColor(int quad) {
    const bool tinted = pendingColor != kOpaqueWhite;
    if (!tinted && quad >= whiteFromQuad) {
        return false;
    }
    std::uint8_t* out = batchColors + quad * kVerticesPerQuad * 4;
    for (int v = 0; v < kVerticesPerQuad; ++v) {
        std::memcpy(out + v * 4, &pendingColor, 4);
    }
    if (tinted) {
        whiteFromQuad = std::max(whiteFromQuad, quad + 1);
    }
    return tinted;
}

}  // namespace

void Renderer::resize(int width, int height) {
    width_ = width;
    height_ = height;
    glLoadIdentity();
    glViewport(static_cast<GLint>(viewportX_), static_cast<GLint>(viewportY_), width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthof(0.0f, static_cast<GLfloat>(width), static_cast<GLfloat>(height), 0.0f, -1.0f, 1.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void Renderer::reset() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glLineWidth(1.0f);
    viewportX_ = 0.0f;
    viewportY_ = 0.0f;
    boundTexture_ = -1;
    quadCount_ = 0;
    batchTinted_ = false;
    batchOpaque_ = false;

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    blendingOn_ = true;
    glVertexPointer(2, GL_FLOAT, 0, batchVertices);
    glTexCoordPointer(2, GL_FLOAT, 0, batchTexCoords);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, batchColors);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    colorArrayOn_ = true;

    static bool warmedUp = false;
    if (!warmedUp) {
        warmedUp = true;
        warmUp();
    }
}

void Renderer::drawBlendedAndNot() {
    const bool blending = blendingOn_;
    for (const bool blend : {true, false}) {
        useBlending(blend);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    useBlending(blending);
}

void Renderer::warmUp() {
    // Mesa compiles the code of a pipeline state (vertex layout, texture environment, the
    // texture's kind, blending, the target's format) at the first draw that uses it: tens of
    // milliseconds each on llvmpipe. Each state the renderer draws with is used here once, by a
    // triangle wholly left of and above the view: the state is checked (and compiled) for the
    // draw, and the clipper then drops every pixel.
    const float outside[6] = {-8.0f, -8.0f, -4.0f, -8.0f, -8.0f, -4.0f};
    const float texCoords[6] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f};
    const std::uint8_t colors[12] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    glVertexPointer(2, GL_FLOAT, 0, outside);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colors);

    // Textures as the image loader makes them: sides that are powers of two repeat, others clamp
    // to the edge; both filter linearly.
    GLuint textures[2] = {0, 0};
    glGenTextures(2, textures);
    const std::uint8_t texels[3 * 3 * 4] = {};
    const bool texturing = glIsEnabled(GL_TEXTURE_2D) == GL_TRUE;
    glEnable(GL_TEXTURE_2D);
    for (int i = 0; i < 2; ++i) {
        const int side = i == 0 ? 2 : 3;
        const GLint wrap = i == 0 ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glBindTexture(GL_TEXTURE_2D, textures[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        for (const bool colored : {true, false}) {
            useColorArray(colored);
            drawBlendedAndNot();
        }
    }
    // A filled quad's state: no texture, colours from the array.
    glDisable(GL_TEXTURE_2D);
    useColorArray(true);
    drawBlendedAndNot();
    if (texturing) {
        glEnable(GL_TEXTURE_2D);
    }

    bindTexture(boundTexture_);
    glDeleteTextures(2, textures);
    glVertexPointer(2, GL_FLOAT, 0, batchVertices);
    glTexCoordPointer(2, GL_FLOAT, 0, batchTexCoords);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, batchColors);
}

void Renderer::clear(float r, float g, float b) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(r, g, b, 1.0f);
    glLineWidth(1.0f);
}

void Renderer::setColor(int r, int g, int b, int a) {
    // Each channel is clamped on its own, so one out-of-range channel never disturbs the others.
    pendingColor = packBytes(toByte(r), toByte(g), toByte(b), toByte(a));
}

void Renderer::setColor(const Color& color) {
    pendingColor = packBytes(channelToByte(color.r), channelToByte(color.g), channelToByte(color.b),
                             channelToByte(color.a));
}

void Renderer::drawTexturedQuad(const Image& image, const Rect& textureRect,
                                const QuadCorners& corners, bool opaqueTexels) {
    if (!image.loaded.load(std::memory_order_acquire)) {
        return;
    }
    // A failed decode ends loaded with a zero size and no usable texture: it draws nothing rather
    // than a white box with texture coordinates of 0 / 0.
    if (image.texture <= 0 || image.width <= 0 || image.height <= 0) {
        return;
    }
    if (quadCount_ == kMaxQuadsPerBatch) {
        flush();
    }
    if (image.texture != boundTexture_) {
        flush();
        bindTexture(image.texture);
        boundTexture_ = image.texture;
    }
    // As for an opaque fill (drawFilledQuad): alpha 255 at every pixel, the same pixels unblended.
    const bool opaque = opaqueTexels && pendingAlpha() == 255;
    if (opaque != batchOpaque_) {
        if (quadCount_ > 0) {
            flush();
        }
        batchOpaque_ = opaque;
    }
    writePositions(quadCount_, corners);
    const auto w = static_cast<float>(image.width);
    const auto h = static_cast<float>(image.height);
    writeTexCoords(quadCount_, textureRect.x / w, textureRect.y / h,
                   (textureRect.x + textureRect.w) / w, (textureRect.y + textureRect.h) / h);
    batchTinted_ = writePendingColor(quadCount_) || batchTinted_;
    ++quadCount_;
}

void Renderer::drawFilledQuad(const Color& color, const QuadCorners& corners) {
    flush();
    glDisable(GL_TEXTURE_2D);
    setColor(color);
    // A fill of alpha 255 gives alpha 255 at every pixel, where blending ONE, ONE_MINUS_SRC_ALPHA
    // writes the source as it is: the same pixels for less of llvmpipe's work (no read of the
    // picture below, and a tile it covers whole drops what was drawn before, like the loading
    // overlay under the sky of a run).
    batchOpaque_ = pendingAlpha() == 255;
    writePositions(quadCount_, corners);
    batchTinted_ = writePendingColor(quadCount_);
    setColor(255, 255, 255, 255);
    ++quadCount_;
    ++counters_.flushes;
    drawBatch(false);
    batchOpaque_ = false;
    glEnable(GL_TEXTURE_2D);
}

bool Renderer::isOutsideView(const QuadCorners& corners) const {
    if (width_ <= 0 || height_ <= 0) {
        return false;
    }
    const float left = std::min({corners[0], corners[2], corners[4], corners[6]});
    const float right = std::max({corners[0], corners[2], corners[4], corners[6]});
    const float top = std::min({corners[1], corners[3], corners[5], corners[7]});
    const float bottom = std::max({corners[1], corners[3], corners[5], corners[7]});
    return right <= 0.0f || bottom <= 0.0f || left >= static_cast<float>(width_) ||
           top >= static_cast<float>(height_);
}

void Renderer::flush() {
    ++counters_.flushes;
    drawBatch(true);
}

void Renderer::drawBatch(bool textured) {
    if (quadCount_ == 0) {
        return;
    }
    // A filled quad takes its colour from the array; a textured batch needs it only when a quad
    // is tinted. An untinted batch draws its texels as they are (GL_REPLACE), which gives the very
    // pixels a modulation by white gives, and Mesa's pixel pipeline for it skips interpolating the
    // colour and multiplying by it: about a tenth of the raster's work for plain sprites.
    const bool colored = !textured || batchTinted_;
    useColorArray(colored);
    useBlending(!batchOpaque_);
    if (recorder_ != nullptr) {
        DrawCall call;
        call.quadCount = quadCount_;
        call.texture = boundTexture_;
        call.textured = textured;
        call.colored = colored;
        call.blended = !batchOpaque_;
        call.vertices = batchVertices;
        call.texCoords = batchTexCoords;
        call.colors = batchColors;
        recorder_->onDrawCall(call);
    }
    glDrawArrays(GL_TRIANGLES, 0, quadCount_ * kVerticesPerQuad);
    // An untinted batch left white in every slot it used.
    if (!batchTinted_ && quadCount_ >= whiteFromQuad) {
        whiteFromQuad = 0;
    }
    ++counters_.drawCalls;
    counters_.quads += quadCount_;
    quadCount_ = 0;
    batchTinted_ = false;
}

void Renderer::useBlending(bool on) {
    if (on != blendingOn_) {
        (on ? glEnable : glDisable)(GL_BLEND);
        blendingOn_ = on;
    }
}

void Renderer::useColorArray(bool on) {
    if (on == colorArrayOn_) {
        return;
    }
    if (on) {
        glEnableClientState(GL_COLOR_ARRAY);
    } else {
        glDisableClientState(GL_COLOR_ARRAY);
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, on ? GL_MODULATE : GL_REPLACE);
    colorArrayOn_ = on;
}

}  // namespace Mako
