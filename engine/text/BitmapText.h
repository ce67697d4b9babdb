// Text labels: one line of text in a bitmap font, one scene node per visible character under a
// root node the owner places. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/StringUtils.h"

namespace Mako {

class Font;
class Sprite;
struct SpriteFrame;

// Where the text stands against the root's origin.
enum class TextAlignment : std::int32_t {
    Left = 0,    // starts at the origin
    Centre = 1,  // centred on the origin
    Right = 2    // ends at the origin
};

// A label. Its root is owned by the label even while it hangs in the owner's tree: delete the
// label before that tree, so the tree never deletes the root itself. Scores, counters, prices and
// mission texts are labels.
class BitmapText {
  public:
    // A label with no text in `font` (not owned; fonts live for the process). The root is a new
    // node with no parent; the owner adds it to its tree and positions, scales and colours it.
    // A null font shows nothing, with a log line.
    explicit BitmapText(Font* font);
    // Takes the root out of its parent and deletes it, and with it every glyph node.
    ~BitmapText();
    BitmapText(const BitmapText&) = delete;
    BitmapText& operator=(const BitmapText&) = delete;

    // Shows `text` (UTF-8), laid out along one line from the root's origin and shifted by the
    // alignment. Characters outside the font's set are logged and left out; spaces advance without
    // a node. The glyph nodes of the last text are kept for the new one, in order, each set
    // afresh as a new node would be; nodes are made only for glyphs beyond them, and those left
    // over leave the tree (kept for a longer text later, deleted with the label). So a counter
    // whose number keeps its count of digits shows it with the same nodes and allocates nothing.
    void setText(const std::string& text);
    // setText of the decimal text of n, made without a temporary string.
    void setNumber(long long n);
    // Stores the alignment and lays the existing glyphs out again. The shift is added to the
    // glyphs' positions each time, so setting an alignment twice on the same text shifts twice;
    // the next setText lays out fresh nodes, shifted once.
    void setAlignment(TextAlignment alignment);
    // Deletes every glyph node, those kept aside too; the text and width stay as they were.
    void clear();

    Sprite* root() const { return root_.get(); }
    // The advance of the laid-out text: every glyph's width plus the letter spacing after it (the
    // last one's too) and every space, trailing ones included. Alignment shifts by this.
    float totalWidth() const { return totalWidth_; }
    float cellHeight() const { return cellHeight_; }
    TextAlignment alignment() const { return alignment_; }
    // One per character that has a glyph, in text order; children of the root.
    const std::vector<Sprite*>& glyphNodes() const { return glyphNodes_; }
    const std::string& text() const { return text_; }
    // The text as UTF-16 units.
    const WideString& wideText() const { return wideText_; }

  private:
    void show(std::string_view text);
    void rebuild();
    // Glyph node `index`: the one the label has, else a kept or a new node added to the root.
    Sprite& glyphNode(std::size_t index);
    void layout();

    Font* font_;  // not owned
    std::unique_ptr<Sprite> root_;
    float totalWidth_ = 0.0f;
    float cellHeight_ = 0.0f;
    TextAlignment alignment_ = TextAlignment::Left;
    std::vector<Sprite*> glyphNodes_;  // owned through the root
    // Nodes out of the tree since the text shrank, owned here until a longer text takes them.
    std::vector<std::unique_ptr<Sprite>> spareGlyphs_;
    std::string text_;
    WideString wideText_;
    // Per unit of the wide text, the glyph frame found at the last rebuild (null for a space or a
    // character without one). Layout reads these rather than looking the characters up again, so
    // a character set changed after setText cannot pair a node with another glyph.
    std::vector<const SpriteFrame*> unitGlyphs_;
};

}  // namespace Mako
