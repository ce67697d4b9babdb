// The scene node: position, scale, rotation, visibility, colour, an optional filled rectangle and
// an optional texture frame, and the children it owns. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix3.h"
#include "engine/math/Rect.h"

namespace Mako {

class Renderer;
struct Image;

// A rectangle of a frame's drawn part, in the part's own pixels from its top-left, and whether
// every texel linear filtering reads for it is opaque.
struct FramePiece {
    Rect area;
    bool opaque = false;
};

// What of a frame's drawn part (width x height pixels, `texels` in its texture) is drawn: the
// pieces, which cover each pixel at most once; the part outside them is transparent, within a
// texel, and left out.
struct FramePieces {
    float width = 0.0f;
    float height = 0.0f;
    Rect texels;
    std::vector<FramePiece> list;
};

// A node owns its children and deletes them with itself. A node has at most one parent and is at
// most once in that parent's children. The plain fields below are set directly by the owner; the
// world matrix, world colour and corners are valid only after the node was rendered.
class Sprite {
  public:
    Sprite();
    // Detaches the node from its parent, then deletes every child first to last (and so the
    // whole subtree).
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;  // radians, clockwise on the screen
    // An invisible node draws nothing, and none of its children.
    bool visible = true;
    // For the owner; the engine never reads it.
    std::int32_t tag = 0;
    // Recomputed by every render.
    Matrix3 worldMatrix;
    // Recomputed by every render: the node's own colour combined with its parent's own colour
    // (not the parent's world colour), so a colour reaches the children but not the grandchildren.
    Color worldColor;
    // The node's own colour.
    Color color;
    // When its set flag is true the node draws a filled rectangle in exactly this colour, before
    // its texture. Unset at construction.
    Color fillColor;
    // The texture of the frame; not owned. Null for none.
    Image* texture = nullptr;
    // x, y: the offset of the frame's top-left corner from the node's origin (the anchor);
    // w, h: the node's width and height.
    Rect frameBox;
    // The frame's rectangle inside the texture, in texture pixels.
    Rect textureRect;
    // Whether every texel the frame samples is opaque, as its sheet says (setFrame): the frame is
    // then drawn without blending while the node's colour is opaque, which gives the same pixels.
    // setTexture clears it.
    bool opaqueFrame = false;
    // For a frame its sheet trimmed to its visible pixels: that part's rectangle inside the whole
    // picture (w 0 for a frame drawn whole), and the whole picture's size, in the sheet's units.
    // The frame box stands for the whole picture and only the visible part is drawn, at its place
    // in the box however the box is sized. setFrame sets them; setTexture clears them.
    Rect visiblePart;
    float wholeWidth = 0.0f;
    float wholeHeight = 0.0f;
    // For a large frame its sheet cut in pieces: what an upright node draws of it, piece by
    // piece, the opaque ones without blending, so that neither its transparent pixels nor what
    // its opaque ones cover cost the driver anything, while its texture rectangle is still the
    // frame's (an owner showing part of the frame has it drawn whole); null for a frame drawn in
    // one quad. Owned by the frame's record (setFrame); setTexture clears it.
    const FramePieces* pieces = nullptr;
    // The frame box's corners after the world matrix: top-left, top-right, bottom-right,
    // bottom-left, each (x, y).
    float corners[8] = {};

    Sprite* parent() const { return parent_; }
    // Drawing order is list order.
    const std::vector<Sprite*>& children() const { return children_; }

    // Takes ownership of `child`: removes it from its current parent first, then appends it, so
    // adding a child again moves it to the end (drawn last). Adding the node itself or one of its
    // ancestors would make a cycle: that is refused with a log line.
    void addChild(Sprite* child);
    // Detaches the node from its parent, if any; the caller owns it from then on.
    void removeFromParent();
    // Detaches `child` when this node is its parent (the last occurrence); does not delete it.
    void removeChild(Sprite* child);

    // texture = image; the frame box's and texture rectangle's w, h become the image's size in
    // pixels (their x, y stay); not an opaque frame; corners recomputed. Null clears the texture
    // and leaves the sizes.
    void setTexture(Image* image);
    // frame box x = fx * w, y = fy * h; the game passes (-0.5, -1.0) to stand the frame on the
    // node's position. Corners are recomputed by the next render, not here.
    void setAnchor(float fx, float fy);
    // frame box x = -w / 2, y = -h / 2; corners recomputed by the next render.
    void centerAnchor();
    // Recomputes the corners from the frame box and the current world matrix.
    void updateCorners();

    // Draws the node and its subtree, depth first, in list order: the world matrix and colour
    // from the parent's; the fill (if set) in the fill colour, then the texture (if any) in the
    // world colour, or untinted after a fill, unless the frame lies wholly outside the renderer's
    // view; then the children (whose own frames may still be in view).
    void render(Renderer& renderer);

  private:
    // The fill on the current corners, and the texture on them or on its visible part's.
    void drawFrame(Renderer& renderer) const;
    // The texture on `quad`, in pieces when the frame has them and the quad is upright.
    void drawTexture(Renderer& renderer, const float (&quad)[8]) const;

    bool isSelfOrAncestor(const Sprite* node) const;

    Sprite* parent_ = nullptr;  // not owned
    // The cosine and sine of trigAngle_, the rotation of the last render: most nodes never turn,
    // and those that do rarely turn every frame.
    float trigAngle_ = 0.0f;
    float cos_ = 1.0f;
    float sin_ = 0.0f;
    std::vector<Sprite*> children_;  // owned
};

}  // namespace Mako
