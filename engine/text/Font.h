// Bitmap fonts: glyph i of a font is sprite frame i of its list and shows character i of its
// character set. A process-wide registry holds the fonts by name. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/StringUtils.h"

namespace Mako {

struct SpriteFrame;

// The character sets a font can be built from, as bit flags; buildCharset appends them in this
// order.
inline constexpr int kCharsetDigits = 2;     // "0123456789"
inline constexpr int kCharsetLowercase = 4;  // a-z, then áéíóúãõâêôûàç
inline constexpr int kCharsetUppercase = 8;  // A-Z, then ÁÉÍÓÚÃÕÂÊÔÛÀÇ
// .,;!?:'-()@#$%&+-/ (the second "-" is never found: a look-up stops at the first)
inline constexpr int kCharsetPunctuation = 16;

// Every font starts with all four sets: 106 characters.
inline constexpr int kCharsetAll =
    kCharsetDigits | kCharsetLowercase | kCharsetUppercase | kCharsetPunctuation;

// A font made of sprite frames. The frames belong to the sprite-frame registry, which never moves
// or drops a record, so the pointers stay valid for the process. The owner may set the letter
// spacing, space width and character set after creation; labels read them at each layout.
class Font {
  public:
    // Makes a font of `glyphFrames` (glyph i = element i; the game passes framesMatching of a
    // name part, sorted by name) and registers it under `name`, replacing any font of that name.
    // Returns it; the registry keeps it (and every font it replaced, which labels may still use)
    // for the life of the process.
    //
    // The measures come from the glyphs: the cell height from the first frame's full height, the
    // space width from the texture width of the glyph of "1", the letter spacing from -0.1 x the
    // texture width of the glyph of "0". A measure whose frame is missing (a list of fewer than two
    // frames) is 0, with one log line.
    static Font* create(const std::string& name,
                        const std::vector<const SpriteFrame*>& glyphFrames);

    // The font registered under `name`, or null when none has been.
    static Font* get(const std::string& name);

    // The characters of the sets in `flags` (the kCharset bits), UTF-8, appended in flag order.
    static std::string buildCharset(int flags);

    // The glyph frame of `character` (one character as UTF-16 units): the frame at the position
    // of its first occurrence in the character set. Null when the character is not in the set
    // (logged) or its position is past the end of the frame list (not logged: a short list is the
    // font's own shape). The set is read afresh on every call, so a replaced set is used at once.
    const SpriteFrame* findGlyph(const WideString& character) const;
    // findGlyph of the one UTF-16 unit `unit`, with no string made for it: labels look their
    // characters up this way every time their text changes.
    const SpriteFrame* findGlyph(char16_t unit) const;

    std::string name;
    std::vector<const SpriteFrame*> glyphFrames;  // frames not owned
    // Added after every glyph.
    float letterSpacing = 0.0f;
    // The advance of a space.
    float spaceWidth = 0.0f;
    // The characters of the glyphs in glyph order, UTF-8.
    std::string charset;
    // The full (untrimmed) height of the first glyph; labels centre their glyphs on it.
    float cellHeight = 0.0f;

  private:
    Font(const std::string& fontName, const std::vector<const SpriteFrame*>& frames);
    // The character set as UTF-16 units, widened again only when `charset` differs from the
    // text it was last widened from.
    const WideString& wideCharset() const;
    // The frame at `position` of the wide set, or null (logging `character` when not found).
    const SpriteFrame* glyphAt(std::size_t position, const char16_t* character,
                               std::size_t length) const;

    mutable std::string widenedCharset_;
    mutable WideString wideCharset_;
};

}  // namespace Mako
