// The screens' words: read from the language's parameters, their numbers written in without the
// words ever serving as a printf format, and a missing text logged.
#include "game/front/widgets/ScreenWords.h"

#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "engine/resources/Params.h"

namespace screen_words_test {
namespace {

namespace ScreenWords = Runa::ScreenWords;

TEST(ScreenWords, WriteTheirNumbersInOrderAndNothingElse) {
    struct Case {
        const char* words;
        std::initializer_list<int> numbers;
        const char* text;
    };
    const Case cases[] = {
        {"high score %i", {12500}, "high score 12500"},
        {"%i de %i", {5, 55}, "5 de 55"},
        {"récord %i", {-3}, "récord -3"},
        {"Você pode usar um especial por partida", {}, "Você pode usar um especial por partida"},
        // A mark past the last number is left out; a number past the last mark is dropped.
        {"%i of %i", {7}, "7 of "},
        {"%i", {1, 2}, "1"},
        // Nothing but "%i" is a mark: other printf directives stay as they are written.
        {"%s %n %d 100%", {4}, "%s %n %d 100%"},
        {"%%i %", {9}, "%9 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        Mako::Params::clear();
        Mako::Params::merge(std::string(R"({"high_score":")") + c.words + "\"}");
        EXPECT_EQ(ScreenWords::text(ScreenWords::kHighScore, c.numbers), c.text);
    }
    Mako::Params::clear();
}

TEST(ScreenWords, AMissingTextIsEmptyAndLogged) {
    Mako::Params::clear();
    testing::internal::CaptureStdout();
    EXPECT_EQ(ScreenWords::text(ScreenWords::kShopAdvice), "");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("[ScreenWords] no text \"shop_advice\""), std::string::npos) << log;
}

}  // namespace
}  // namespace screen_words_test
