// The scene node: tree edits, anchors and the depth-first render. Main thread only.
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace Mako {
namespace {

// The parent matrix of a root.
constexpr Matrix3 kIdentity{};

// The frame box's corners after `world`: top-left, top-right, bottom-right, bottom-left. Inlined
// into the render of every node.
inline void transformBox(const Matrix3& world, const Rect& b, float* out) {
    world.transformPoint(b.x, b.y, out[0], out[1]);
    world.transformPoint(b.x + b.w, b.y, out[2], out[3]);
    world.transformPoint(b.x + b.w, b.y + b.h, out[4], out[5]);
    world.transformPoint(b.x, b.y + b.h, out[6], out[7]);
}

}  // namespace

Sprite::Sprite() {
    fillColor.isSet = false;
    updateCorners();
}

Sprite::~Sprite() {
    // Detaching here keeps the parent from holding a pointer to freed memory when an owner
    // deletes a node it forgot to remove first.
    removeFromParent();
    std::vector<Sprite*> doomed;
    doomed.swap(children_);
    for (Sprite* child : doomed) {
        child->parent_ = nullptr;
        delete child;
    }
}

bool Sprite::isSelfOrAncestor(const Sprite* node) const {
    for (const Sprite* s = this; s != nullptr; s = s->parent_) {
        if (s == node) {
            return true;
        }
    }
    return false;
}

void Sprite::addChild(Sprite* child) {
    if (child == nullptr) {
        return;
    }
    if (isSelfOrAncestor(child)) {
        printLog("[Sprite] addChild refused: the node would become its own descendant");
        return;
    }
    if (child->parent_ != nullptr) {
        child->parent_->removeChild(child);
    }
    child->parent_ = this;
    children_.push_back(child);
}

void Sprite::removeFromParent() {
    if (parent_ != nullptr) {
        parent_->removeChild(this);
    }
}

void Sprite::removeChild(Sprite* child) {
    if (child == nullptr || child->parent_ != this) {
        return;
    }
    child->parent_ = nullptr;
    auto it = std::find(children_.rbegin(), children_.rend(), child);
    if (it != children_.rend()) {
        children_.erase(std::next(it).base());
    }
}

void Sprite::setTexture(Image* image) {
    texture = image;
    opaqueFrame = false;
    visiblePart = Rect();
    pieces = nullptr;
    if (image == nullptr) {
        return;
    }
    frameBox.w = textureRect.w = static_cast<float>(image->width);
    frameBox.h = textureRect.h = static_cast<float>(image->height);
    updateCorners();
}

void Sprite::setAnchor(float fx, float fy) {
    frameBox.x = fx * frameBox.w;
    frameBox.y = fy * frameBox.h;
}

void Sprite::centerAnchor() {
    setAnchor(-0.5f, -0.5f);
}

void Sprite::updateCorners() {
    transformBox(worldMatrix, frameBox, corners);
}

void Sprite::drawFrame(Renderer& renderer) const {
    renderer.setColor(worldColor);
    if (fillColor.isSet) {
        renderer.drawFilledQuad(fillColor, corners);
    }
    if (texture == nullptr) {
        return;
    }
    if (visiblePart.w <= 0.0f) {
        drawTexture(renderer, corners);
        return;
    }
    // The trimmed borders were transparent: drawing the visible part alone, where the whole
    // picture would have put it, leaves the same pixels.
    const float sx = frameBox.w / wholeWidth;
    const float sy = frameBox.h / wholeHeight;
    const Rect part{frameBox.x + visiblePart.x * sx, frameBox.y + visiblePart.y * sy,
                    visiblePart.w * sx, visiblePart.h * sy};
    QuadCorners quad;
    transformBox(worldMatrix, part, quad);
    drawTexture(renderer, quad);
}

namespace {

// Whether the quad's edges are level and plumb (any scale or mirroring, no turn): pieces side by
// side on it then share edges at the very same coordinates, so each pixel is drawn exactly once.
bool isUpright(const QuadCorners& q) {
    return q[1] == q[3] && q[5] == q[7] && q[0] == q[6] && q[2] == q[4];
}

// The coordinate at `t` of `length` between `from` and `to`, the ends exact.
float along(float from, float to, float t, float length) {
    if (t <= 0.0f) {
        return from;
    }
    if (t >= length) {
        return to;
    }
    return from + (to - from) * (t / length);
}

}  // namespace

void Sprite::drawTexture(Renderer& renderer, const QuadCorners& quad) const {
    if (pieces == nullptr || !isUpright(quad) || textureRect != pieces->texels) {
        renderer.drawTexturedQuad(*texture, textureRect, quad, opaqueFrame);
        return;
    }
    // Texture pixels per pixel of the part.
    const float w = pieces->width;
    const float h = pieces->height;
    const float texelsX = textureRect.w / w;
    const float texelsY = textureRect.h / h;
    // The opaque pieces first, then the rest: they never overlap, so the order leaves the same
    // pixels, and the blended ones go on batching with what follows.
    for (const bool opaque : {true, false}) {
        for (const FramePiece& piece : pieces->list) {
            if (piece.opaque != opaque) {
                continue;
            }
            const Rect& a = piece.area;
            const float left = along(quad[0], quad[2], a.x, w);
            const float right = along(quad[0], quad[2], a.right(), w);
            const float top = along(quad[1], quad[7], a.y, h);
            const float bottom = along(quad[1], quad[7], a.bottom(), h);
            const QuadCorners box{left, top, right, top, right, bottom, left, bottom};
            const Rect texels{textureRect.x + a.x * texelsX, textureRect.y + a.y * texelsY,
                              a.w * texelsX, a.h * texelsY};
            renderer.drawTexturedQuad(*texture, texels, box, opaque);
        }
    }
}

void Sprite::render(Renderer& renderer) {
    if (!visible) {
        return;
    }
    worldColor.copy(color);
    if (parent_ != nullptr) {
        // The parent's own colour, not its world colour: a fade set on a node reaches its
        // children only, which is how text labels and button faces are faded.
        worldColor.combine(parent_->color);
    }
    if (rotation != trigAngle_) {
        trigAngle_ = rotation;
        cos_ = std::cos(rotation);
        sin_ = std::sin(rotation);
    }
    // The parent's matrix (identity for a root), then the position, the scale and the rotation:
    // a point of the node is rotated first, then scaled, then moved, then carried by the parent.
    worldMatrix.compose(parent_ != nullptr ? parent_->worldMatrix : kIdentity, x, y, scaleX, scaleY,
                        cos_, sin_);

    if (texture != nullptr || fillColor.isSet) {
        transformBox(worldMatrix, frameBox, corners);
        // Most of a run's nodes wait off screen (the seeds and ground ahead, scenery behind):
        // they are left out of the batch, and their children still get their own look.
        if (!renderer.isOutsideView(corners)) {
            drawFrame(renderer);
        }
    }
    // The count is taken before the first child draws.
    const std::size_t count = children_.size();
    for (std::size_t i = 0; i < count && i < children_.size(); ++i) {
        children_[i]->render(renderer);
    }
}

}  // namespace Mako
