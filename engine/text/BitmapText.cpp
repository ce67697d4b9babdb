// Text labels: glyph nodes made from a font's frames and laid out along one line. Main thread
// only.
#include "engine/text/BitmapText.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/Font.h"

namespace Mako {
namespace {

constexpr char16_t kSpace = u' ';

// The longest decimal text of a long long: "-9223372036854775808".
constexpr std::size_t kNumberTextSize = 20;

// Sets `node` to show `frame` as a new node would: its piece of the texture, drawn at the frame's
// untrimmed offset and size (layout then moves the offset onto the line), and every other plain
// field at its initial value, so a reused node draws exactly as a new one.
void showGlyph(Sprite& node, const SpriteFrame& frame) {
    node.x = 0.0f;
    node.y = 0.0f;
    node.scaleX = 1.0f;
    node.scaleY = 1.0f;
    node.rotation = 0.0f;
    node.visible = true;
    node.tag = 0;
    node.color = Color();
    node.fillColor = Color();
    node.fillColor.isSet = false;
    node.setTexture(frame.texture);
    node.textureRect = Rect{frame.x, frame.y, frame.w, frame.h};
    node.frameBox = Rect{frame.sourceX, frame.sourceY, frame.sourceWidth, frame.sourceHeight};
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
    show(text);
}

void BitmapText::setNumber(long long n) {
    // The same digits as toString, written where no allocation is needed.
    char digits[kNumberTextSize];
    const auto result = std::to_chars(digits, digits + sizeof digits, n);
    show(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

void BitmapText::show(std::string_view text) {
    // Assigned into the strings the label already has: their room is reused.
    text_.assign(text);
    wideText_.clear();
    utf8ToUtf16(text_.data(), text_.data() + text_.size(), wideText_);
    rebuild();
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
    spareGlyphs_.clear();
    unitGlyphs_.clear();
}

void BitmapText::rebuild() {
    unitGlyphs_.assign(wideText_.size(), nullptr);
    std::size_t shown = 0;
    for (std::size_t i = 0; i < wideText_.size(); ++i) {
        if (wideText_[i] == kSpace || font_ == nullptr) {
            continue;
        }
        const SpriteFrame* frame = font_->findGlyph(wideText_[i]);
        if (frame == nullptr) {
            continue;
        }
        unitGlyphs_[i] = frame;
        showGlyph(glyphNode(shown++), *frame);
    }
    while (glyphNodes_.size() > shown) {
        Sprite* node = glyphNodes_.back();
        glyphNodes_.pop_back();
        root_->removeChild(node);
        spareGlyphs_.emplace_back(node);
    }
    layout();
}

Sprite& BitmapText::glyphNode(std::size_t index) {
    if (index < glyphNodes_.size()) {
        return *glyphNodes_[index];
    }
    Sprite* node = nullptr;
    if (spareGlyphs_.empty()) {
        node = new Sprite();
    } else {
        node = spareGlyphs_.back().release();
        spareGlyphs_.pop_back();
    }
    root_->addChild(node);
    glyphNodes_.push_back(node);
    return *node;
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
