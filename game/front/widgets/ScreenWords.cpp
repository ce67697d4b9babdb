// The screens' words. Main thread only.
#include "game/front/widgets/ScreenWords.h"

#include "engine/core/Log.h"
#include "engine/core/StringUtils.h"
#include "engine/resources/Params.h"

namespace Runa::ScreenWords {

namespace {
constexpr const char* kNumberMark = "%i";
constexpr std::size_t kNumberMarkLength = 2;
}  // namespace

// Replaces each "%i", left to right, with the next number; a mark left without a number becomes
// empty and surplus numbers are ignored, so "Level %i of %i" with {3} gives "Level 3 of ".
std::string text(const char* key, std::initializer_list<int> numbers) {
    const std::string words = Mako::Params::getString(key);
    if (words.empty()) {
        Mako::printLog("[ScreenWords] no text \"%s\" in this language", key);
        // The empty text is returned as it is.
        return words;
    }
    std::string filled;
    const int* next = numbers.begin();
    std::size_t from = 0;
    for (std::size_t at; (at = words.find(kNumberMark, from)) != std::string::npos;
         from = at + kNumberMarkLength) {
        filled.append(words, from, at - from);
        if (next != numbers.end()) {
            filled += Mako::toString(*next++);
        }
    }
    // Copies what follows the last mark, or the whole text when it has none.
    filled.append(words, from, std::string::npos);
    return filled;
}

}  // namespace Runa::ScreenWords
