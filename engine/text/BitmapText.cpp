// Text labels: glyph nodes made from a font's frames and laid out along one line. Main thread
// only.
#include "engine/text/BitmapText.h"

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/Font.h"

namespace Mako {
namespace {

constexpr char16_t kSpace = u' ';

// A new node showing `frame`: its piece of the texture, drawn at the frame's untrimmed offset
// and size (layout then moves the offset onto the line).
Sprite* createGlyphNode(const SpriteFrame& frame) {
    auto* node = new Sprite();
    node->setTexture(frame.texture);
    node->textureRect = Rect{frame.x, frame.y, frame.w, frame.h};
    node->frameBox = Rect{frame.sourceX, frame.sourceY, frame.sourceWidth, frame.sourceHeight};
    return node;
}

}  // namespace

BitmapText::BitmapText(Font* font)
    : font_(font),
      root_(std::make_unique<Sprite>()),
      cellHeight_(font != nullptr ? font->cellHeight : 0.0f) {
    if (font_ == nullptr) {
        printLog("[BitmapText] label without a font: it shows nothing");
    }
}

BitmapText::~BitmapText() {
    root_->removeFromParent();
}

void BitmapText::setText(const std::string& text) {
    text_ = text;
    wideText_ = utf8ToWide(text);
    rebuild();
}

void BitmapText::setNumber(long long n) {
    setText(toString(n));
}

void BitmapText::setAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    layout();
}

void BitmapText::clear() {
    for (Sprite* node : glyphNodes_) {
        // A node leaves its parent as it is deleted.
        delete node;
    }
    glyphNodes_.clear();
    unitGlyphs_.clear();
}

void BitmapText::rebuild() {
    clear();
    unitGlyphs_.assign(wideText_.size(), nullptr);
    for (std::size_t i = 0; i < wideText_.size(); ++i) {
        if (wideText_[i] == kSpace || font_ == nullptr) {
            continue;
        }
        const SpriteFrame* frame = font_->findGlyph(WideString(1, wideText_[i]));
        if (frame == nullptr) {
            continue;
        }
        unitGlyphs_[i] = frame;
        Sprite* node = createGlyphNode(*frame);
        root_->addChild(node);
        glyphNodes_.push_back(node);
    }
    layout();
}

void BitmapText::layout() {
    totalWidth_ = 0.0f;
    if (font_ == nullptr) {
        return;
    }
    std::size_t next = 0;
    for (std::size_t i = 0; i < wideText_.size(); ++i) {
        if (wideText_[i] == kSpace) {
            totalWidth_ += font_->spaceWidth;
            continue;
        }
        // After clear() there are no glyphs to lay out, only the spaces' advance.
        const SpriteFrame* frame = i < unitGlyphs_.size() ? unitGlyphs_[i] : nullptr;
        if (frame == nullptr || next >= glyphNodes_.size()) {
            continue;
        }
        Sprite& node = *glyphNodes_[next++];
        // The glyphs stand on one line from the origin, centred on the font's cell height; a
        // trimmed glyph keeps its offset from the top of the cell.
        node.frameBox.x = totalWidth_;
        node.frameBox.y = frame->sourceY - cellHeight_ * 0.5f;
        totalWidth_ += node.frameBox.w + font_->letterSpacing;
    }
    // The shift goes on the nodes' positions, not the root's: the root's position stays the
    // label's anchor for every alignment.
    const float shift = alignment_ == TextAlignment::Centre  ? -totalWidth_ * 0.5f
                        : alignment_ == TextAlignment::Right ? -totalWidth_
                                                             : 0.0f;
    for (Sprite* node : glyphNodes_) {
        node->x += shift;
    }
}

}  // namespace Mako
