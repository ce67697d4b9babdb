// The sprite batch renderer: collects textured quads in client-side arrays and draws each run of
// quads that share a texture with one call, on OpenGL ES 1.1's fixed-function pipeline.
// Main thread only, with the main GL context current.
#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace Mako {

struct Image;

// The most quads one batch holds; the 1025th quad is preceded by a flush.
inline constexpr int kMaxQuadsPerBatch = 1024;
// Vertices per quad: two triangles over TL, TR, BL and TR, BL, BR.
inline constexpr int kVerticesPerQuad = 6;

// Four corners of a quad after the world transform: top-left, top-right, bottom-right,
// bottom-left, each (x, y).
using QuadCorners = float[8];

// What one draw call drew, as the test seam sees it. The arrays are the renderer's own batch
// storage and stay valid only during the call: quadCount * 6 vertices of (x, y), (u, v) and
// (r, g, b, a) bytes. A filled quad's texture coordinates are stale and unused.
struct DrawCall {
    int quadCount = 0;
    // The texture bound for the call (-1 when none was ever bound since reset); meaningless when
    // `textured` is false.
    int texture = -1;
    bool textured = true;
    // Whether the call drew with the colour array: every filled quad, and a textured batch holding
    // a tinted quad. An untinted batch draws its texels as they are; its colours are all white
    // (a slot that held white already is not written again) and unused.
    bool colored = true;
    // Whether the call blended its quads over the picture. A call of opaque quads (every pixel
    // they draw has alpha 255) writes them as they are, which gives the same pixels.
    bool blended = true;
    const float* vertices = nullptr;
    const float* texCoords = nullptr;
    const std::uint8_t* colors = nullptr;
};

// Receives every draw call the renderer issues, just before GL does. Installed by tests and
// benchmarks; not owned by the renderer.
class IDrawCallRecorder {
  public:
    virtual ~IDrawCallRecorder() = default;
    virtual void onDrawCall(const DrawCall& call) = 0;
};

// Running totals since construction or the last resetCounters: every call of flush (empty or
// not), every draw call, every quad drawn.
struct RenderCounters {
    std::int64_t flushes = 0;
    std::int64_t drawCalls = 0;
    std::int64_t quads = 0;
};

// The game has one renderer, owned by the application object. The batch arrays and the pending
// colour are process-wide, preallocated storage: adding a quad allocates nothing.
class Renderer {
  public:
    // Makes no GL call; the renderer is usable after reset.
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Stores the screen size in points (landscape, width the long side); viewport (viewport x,
    // viewport y, width, height); projection = an orthographic left 0, right width, bottom height,
    // top 0, near -1, far 1, loaded fresh so that a second resize does not stack; model-view =
    // identity and left current.
    void resize(int width, int height);
    // Clears colour and depth; clear colour black (alpha 1); line width 1; viewport origin 0, 0;
    // no texture bound; empty batch; then premultiplied blending and the client arrays pointed at
    // the batch storage and enabled, textures modulated by the colours. 2D texturing is the
    // view's to enable (applyViewStartState). Batches of untinted quads later switch the colour
    // array off and draw their texels as they are, and batches of opaque quads switch blending
    // off, both of which give the same pixels. The first reset of the process also warms the
    // driver up (warmUp), so that it runs at start-up, before any frame.
    void reset();
    // Draws once with every state the renderer draws with (each kind of texture the image loader
    // makes, with and without the colour array, and a filled quad; each blended and not), so that
    // the driver compiles them now and no frame pays for it later. Nothing reaches the target; the
    // renderer's state, batch and counters are left as they were. Needs the target the frames
    // draw into current.
    void warmUp();
    // Clears colour and depth with the previous clear colour, then sets (r, g, b, 1) for the
    // following clears, and line width 1.
    void clear(float r, float g, float b);
    // Sets the pending colour, 0-255 per channel, given to the following textured quads. Values
    // outside 0-255 are clamped per channel.
    void setColor(int r, int g, int b, int a);
    // The same from a colour's channels, each first truncated toward zero (truncateChannel): how
    // a scene node hands over its world colour.
    void setColor(const Color& color);
    // Appends one quad of `textureRect` (texture pixels) of `image` on `corners`, in the pending
    // colour. Draws nothing, and leaves the pending colour, while the image has not finished
    // loading, has no texture or has a zero width or height. `opaqueTexels` tells that every
    // texel the quad samples has alpha 255 (a frame its sheet marks opaque: its extruded border
    // is opaque too): with an opaque pending colour the quad is then drawn without blending.
    // Flushes first when the batch is full, the image's texture differs from the bound one or
    // the quad's blending differs from the batch's.
    void drawTexturedQuad(const Image& image, const Rect& textureRect, const QuadCorners& corners,
                          bool opaqueTexels = false);
    // Draws one untextured quad in `color` (channels 0-255, truncated toward zero) at once, with
    // its own draw call (without blending when its alpha is 255): flushes before and after, and
    // leaves the pending colour white, so the textured quad that follows is drawn untinted.
    void drawFilledQuad(const Color& color, const QuadCorners& corners);
    // Draws the batch with one call, if it holds any quad, and empties it.
    void flush();

    // Whether a quad on `corners` lies wholly outside the view (0, 0)-(width, height), so that it
    // would colour no pixel and need not be drawn. False while no size has been set (resize).
    bool isOutsideView(const QuadCorners& corners) const;

    int width() const { return width_; }
    int height() const { return height_; }
    float viewportX() const { return viewportX_; }
    float viewportY() const { return viewportY_; }
    // The GL texture name bound for the batch; -1 after reset.
    int boundTexture() const { return boundTexture_; }
    int quadCount() const { return quadCount_; }

    // The test seam: counters, and an optional recorder told of every draw call (null for none).
    const RenderCounters& counters() const { return counters_; }
    void resetCounters() { counters_ = RenderCounters(); }
    void setDrawCallRecorder(IDrawCallRecorder* recorder) { recorder_ = recorder; }

  private:
    void drawBatch(bool textured);
    // Turns the colour array on with GL_MODULATE, or off with GL_REPLACE, unless it already is.
    void useColorArray(bool on);
    // Turns blending on or off, unless it already is.
    void useBlending(bool on);
    // The warm-up's draw of one state, blended and not; leaves blending as it was.
    void drawBlendedAndNot();

    int width_ = 0;
    int height_ = 0;
    float viewportX_ = 0.0f;
    float viewportY_ = 0.0f;
    int boundTexture_ = -1;
    int quadCount_ = 0;
    // Whether a quad of the batch has a pending colour other than opaque white.
    bool batchTinted_ = false;
    // Whether the batch's quads are drawn without blending: a filled quad of alpha 255, or
    // quads of opaque texels in an opaque colour.
    bool batchOpaque_ = false;
    // The colour array's state in GL, as reset and useColorArray left it.
    bool colorArrayOn_ = true;
    // Blending in GL, as reset and useBlending left it.
    bool blendingOn_ = true;
    RenderCounters counters_;
    IDrawCallRecorder* recorder_ = nullptr;  // not owned
};

}  // namespace Mako
