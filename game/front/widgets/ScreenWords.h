// The screens' words drawn with the bitmap fonts (the high score, the missions counter, the shop's
// advice), in the player's language: parameters of the language folder's "texts.json". Main
// thread only.
#pragma once

#include <initializer_list>
#include <string>

namespace Runa::ScreenWords {

// The parameters' keys.
inline constexpr const char* kHighScore = "high_score";
inline constexpr const char* kMissionsDone = "missions_done";
inline constexpr const char* kShopAdvice = "shop_advice";

// The text under `key`, each "%i" in it replaced, in order, by the decimal text of the next of
// `numbers` (a "%i" past the last number is left out). The text is never used as a printf format.
// Empty, with a log line, when the language's texts lack the key.
std::string text(const char* key, std::initializer_list<int> numbers = {});

}  // namespace Runa::ScreenWords
