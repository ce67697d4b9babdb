// The font registry, character sets and glyph look-up. Main thread only.
#include "engine/text/Font.h"

#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/SpriteFrame.h"

namespace Mako {
namespace {

struct FontRegistry {
    // Every font ever made, replaced ones too: labels may still point at them.
    std::vector<std::unique_ptr<Font>> fonts;
    std::map<std::string, Font*> byName;
};

FontRegistry& registry() {
    static FontRegistry instance;
    return instance;
}

// Notes a measure that has no frame to come from, for the one log line of a font made short.
void noteMissing(std::string& missing, const char* measure) {
    missing += missing.empty() ? "" : ", ";
    missing += measure;
}

// The texture width of the glyph of `character`, or 0 (noting `measure` as missing) without one.
float glyphWidth(const Font& font, char16_t character, const char* measure, std::string& missing) {
    const SpriteFrame* frame = font.findGlyph(character);
    if (frame == nullptr) {
        noteMissing(missing, measure);
        return 0.0f;
    }
    return frame->w;
}

}  // namespace

Font::Font(const std::string& fontName, const std::vector<const SpriteFrame*>& frames)
    : name(fontName), glyphFrames(frames), charset(buildCharset(kCharsetAll)) {
    // Fonts come from art: a sheet without the font's frames must not stop the game, so each
    // measure that has no frame to come from is 0.
    std::string missing;
    if (!glyphFrames.empty()) {
        cellHeight = glyphFrames.front()->fullHeight;
    } else {
        noteMissing(missing, "cell height (first glyph)");
    }
    spaceWidth = glyphWidth(*this, u'1', "space width (glyph of \"1\")", missing);
    // Minus a tenth of the width of "0", taken in double precision.
    letterSpacing = static_cast<float>(
        -0.1 * glyphWidth(*this, u'0', "letter spacing (glyph of \"0\")", missing));
    if (!missing.empty()) {
        printLog("[Font] %s - %zu glyph frames; no frame for the %s: taken as 0", name.c_str(),
                 glyphFrames.size(), missing.c_str());
    }
}

Font* Font::create(const std::string& name, const std::vector<const SpriteFrame*>& glyphFrames) {
    FontRegistry& fonts = registry();
    fonts.fonts.push_back(std::unique_ptr<Font>(new Font(name, glyphFrames)));
    Font* font = fonts.fonts.back().get();
    fonts.byName[name] = font;
    return font;
}

Font* Font::get(const std::string& name) {
    const FontRegistry& fonts = registry();
    const auto it = fonts.byName.find(name);
    return it == fonts.byName.end() ? nullptr : it->second;
}

std::string Font::buildCharset(int flags) {
    std::string set;
    if ((flags & kCharsetDigits) != 0) {
        set += "0123456789";
    }
    if ((flags & kCharsetLowercase) != 0) {
        set += "abcdefghijklmnopqrstuvwxyzáéíóúãõâêôûàç";
    }
    if ((flags & kCharsetUppercase) != 0) {
        set += "ABCDEFGHIJKLMNOPQRSTUVWXYZÁÉÍÓÚÃÕÂÊÔÛÀÇ";
    }
    if ((flags & kCharsetPunctuation) != 0) {
        set += ".,;!?:'-()@#$%&+-/";
    }
    return set;
}

const SpriteFrame* Font::findGlyph(const WideString& character) const {
    const std::size_t position =
        character.empty() ? WideString::npos : wideCharset().find(character);
    return glyphAt(position, character.data(), character.size());
}

const SpriteFrame* Font::findGlyph(char16_t unit) const {
    return glyphAt(wideCharset().find(unit), &unit, 1);
}

const WideString& Font::wideCharset() const {
    // The owner may replace the set at any time; comparing the bytes costs far less than
    // widening them again, which every look-up did before.
    if (wideCharset_.empty() || charset != widenedCharset_) {
        widenedCharset_ = charset;
        wideCharset_.clear();
        utf8ToUtf16(charset.data(), charset.data() + charset.size(), wideCharset_);
    }
    return wideCharset_;
}

const SpriteFrame* Font::glyphAt(std::size_t position, const char16_t* character,
                                 std::size_t length) const {
    if (position == WideString::npos) {
        // Printed as UTF-8: a wide "%ls" of these characters fails in the C locale and cuts the
        // line.
        printLog("[Font] %s - character %s not found in charSet %s", name.c_str(),
                 wideToUtf8(WideString(character, length)).c_str(),
                 wideToUtf8(wideCharset()).c_str());
        return nullptr;
    }
    return position < glyphFrames.size() ? glyphFrames[position] : nullptr;
}

}  // namespace Mako
