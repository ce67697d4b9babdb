// The sprite batch renderer over OpenGL ES 1.1 client arrays. Main thread only, main GL context
// current.
#include "engine/render/Renderer.h"

#include <GLES/gl.h>

#include <algorithm>
#include <atomic>

#include "engine/render/GlState.h"
#include "engine/render/Image.h"

namespace Mako {
namespace {

constexpr int kMaxVertices = kMaxQuadsPerBatch * kVerticesPerQuad;

// The one set of batch storage, shared by every renderer (the game has one).
float batchVertices[kMaxVertices * 2];
float batchTexCoords[kMaxVertices * 2];
std::uint8_t batchColors[kMaxVertices * 4];
// Clamped when set, so that adding a quad only copies the bytes.
std::uint8_t pendingColor[4] = {255, 255, 255, 255};

std::uint8_t toByte(int channel) {
    return static_cast<std::uint8_t>(std::clamp(channel, 0, 255));
}

// Corner indices of the six vertices: TL, TR, BL, TR, BL, BR (corners are TL, TR, BR, BL).
constexpr int kCornerOfVertex[kVerticesPerQuad] = {0, 1, 3, 1, 3, 2};

void writePositions(int quad, const QuadCorners& corners) {
    float* out = batchVertices + quad * kVerticesPerQuad * 2;
    for (int v = 0; v < kVerticesPerQuad; ++v) {
        out[v * 2] = corners[kCornerOfVertex[v] * 2];
        out[v * 2 + 1] = corners[kCornerOfVertex[v] * 2 + 1];
    }
}

void writeTexCoords(int quad, float uMin, float vMin, float uMax, float vMax) {
    const float uv[kVerticesPerQuad * 2] = {uMin, vMin, uMax, vMin, uMin, vMax,
                                            uMax, vMin, uMin, vMax, uMax, vMax};
    std::copy(uv, uv + kVerticesPerQuad * 2, batchTexCoords + quad * kVerticesPerQuad * 2);
}

void writePendingColor(int quad) {
    std::uint8_t* out = batchColors + quad * kVerticesPerQuad * 4;
    for (int v = 0; v < kVerticesPerQuad; ++v) {
        std::copy(pendingColor, pendingColor + 4, out + v * 4);
    }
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

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glVertexPointer(2, GL_FLOAT, 0, batchVertices);
    glTexCoordPointer(2, GL_FLOAT, 0, batchTexCoords);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, batchColors);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
}

void Renderer::clear(float r, float g, float b) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(r, g, b, 1.0f);
    glLineWidth(1.0f);
}

void Renderer::setColor(int r, int g, int b, int a) {
    // Each channel is clamped on its own, so one out-of-range channel never disturbs the others.
    pendingColor[0] = toByte(r);
    pendingColor[1] = toByte(g);
    pendingColor[2] = toByte(b);
    pendingColor[3] = toByte(a);
}

void Renderer::drawTexturedQuad(const Image& image, const Rect& textureRect,
                                const QuadCorners& corners) {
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
    writePositions(quadCount_, corners);
    const auto w = static_cast<float>(image.width);
    const auto h = static_cast<float>(image.height);
    writeTexCoords(quadCount_, textureRect.x / w, textureRect.y / h,
                   (textureRect.x + textureRect.w) / w, (textureRect.y + textureRect.h) / h);
    writePendingColor(quadCount_);
    ++quadCount_;
}

void Renderer::drawFilledQuad(const Color& color, const QuadCorners& corners) {
    flush();
    glDisable(GL_TEXTURE_2D);
    setColor(truncateChannel(color.r), truncateChannel(color.g), truncateChannel(color.b),
             truncateChannel(color.a));
    writePositions(quadCount_, corners);
    writePendingColor(quadCount_);
    setColor(255, 255, 255, 255);
    ++quadCount_;
    ++counters_.flushes;
    drawBatch(false);
    glEnable(GL_TEXTURE_2D);
}

void Renderer::flush() {
    ++counters_.flushes;
    drawBatch(true);
}

void Renderer::drawBatch(bool textured) {
    if (quadCount_ == 0) {
        return;
    }
    if (recorder_ != nullptr) {
        DrawCall call;
        call.quadCount = quadCount_;
        call.texture = boundTexture_;
        call.textured = textured;
        call.vertices = batchVertices;
        call.texCoords = batchTexCoords;
        call.colors = batchColors;
        recorder_->onDrawCall(call);
    }
    glDrawArrays(GL_TRIANGLES, 0, quadCount_ * kVerticesPerQuad);
    ++counters_.drawCalls;
    counters_.quads += quadCount_;
    quadCount_ = 0;
}

}  // namespace Mako
