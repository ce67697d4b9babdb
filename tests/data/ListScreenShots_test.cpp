// The missions and shop screens built by the game's own code on the shipped bundle of each
// language folder, drawn headless: every mission and product text, the counter, the advice and the
// city selection's high score are in the folder's language and drawn whole in the small font, and
// each screen is written as a picture (to docs/screens/ with MAKO_UPDATE_SCREENS=1, beside the
// other screens of the game, to be looked at).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/anim/SkeletonMovie.h"
#include "engine/core/StringUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/BitmapText.h"
#include "game/front/screens/LevelSelect.h"
#include "game/front/screens/Missions.h"
#include "game/front/screens/ProductList.h"
#include "game/front/screens/ProductRow.h"
#include "game/front/screens/Shop.h"
#include "game/front/widgets/AchievementList.h"
#include "game/front/widgets/AchievementRow.h"
#include "game/front/widgets/ScreenMetrics.h"
#include "game/world/entity/SkeletonMovieCatalog.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/progress/ShopManager.h"
#include "tests/data/LoadedBundle.h"
#include "tests/support/TestImage.h"

namespace {

namespace MissionManager = Runa::MissionManager;
namespace ShopManager = Runa::ShopManager;

struct Shot {
    const char* folder;
    int width;
    int height;
    // The pictures' names start with this.
    const char* picture;
    // The folder's words: between the counter's two numbers, the shop's advice, before the high
    // score.
    const char* counterWord;
    const char* advice;
    const char* highScore;
};

// Every character of the text but spaces has a glyph node.
void expectDrawnWhole(const Mako::BitmapText& label, const std::string& where) {
    std::size_t characters = 0;
    for (const wchar_t c : label.wideText()) {
        characters += c != L' ' ? 1 : 0;
    }
    EXPECT_EQ(label.glyphNodes().size(), characters)
        << where << ": \"" << label.text() << "\" has characters the small font lacks";
}

class ListScreenShots : public testing::TestWithParam<Shot> {
  protected:
    void SetUp() override {
        Runa::isTabletAspect = false;
        Runa::setScreenMetrics(GetParam().width, GetParam().height);
        bundle =
            &MakoTest::LoadedBundle::shared(GetParam().folder, GetParam().width, GetParam().height);
        ASSERT_TRUE(bundle->ok()) << bundle->log();
        Runa::SkeletonMovieCatalog::registerAll();
        MissionManager::load();
        ShopManager::load();
        ASSERT_FALSE(MissionManager::missions().empty());
        ASSERT_FALSE(ShopManager::products().empty());
    }
    void TearDown() override {
        Runa::SkeletonMovieCatalog::clear();
        MissionManager::clear();
        ShopManager::clear();
        Runa::PlayerStats::clear();
        Runa::isTabletAspect = false;
        Runa::setScreenMetrics(960, 540);
    }

    // Runs `frames` frames of the screen, then draws it and writes it as <picture>_<name>.png.
    template <typename Screen>
    void shoot(Screen& screen, int frames, const std::string& name) {
        for (int i = 0; i < frames; ++i) {
            screen.update();
        }
        Mako::Renderer renderer;
        bundle->gl().startRenderer(renderer);
        renderer.clear(0.0f, 0.0f, 0.0f);
        screen.root()->render(renderer);
        renderer.flush();
        const MakoTest::TestImage image = bundle->gl().readPixels();
        const std::string file = std::string(GetParam().picture) + "_" + name + ".png";
        EXPECT_TRUE(MakoTest::writePng(image, std::string(MAKO_TEST_OUTPUT_DIR) + "/" + file));
        if (std::getenv("MAKO_UPDATE_SCREENS") != nullptr) {
            EXPECT_TRUE(
                MakoTest::writePng(image, std::string(MAKO_SOURCE_DIR) + "/docs/screens/" + file));
        }
    }

    void shop();
    void cities();

    MakoTest::LoadedBundle* bundle = nullptr;  // the kept bundle
};

// A player some way into the list: the first group of three done, and one mission of each later
// page done, to show the three medals; then the shop with 2500 credits and the second product
// bought. One bundle load serves both screens.
TEST_P(ListScreenShots, MissionsAndShop) {
    const auto& missions = MissionManager::missions();
    for (const std::size_t i : {0u, 1u, 2u, 20u, 40u}) {
        if (i < missions.size()) {
            missions[i]->count = missions[i]->target;
        }
    }
    const std::string& folder = GetParam().folder;
    Runa::Missions screen;
    screen.show();
    for (const auto& row : screen.list().rows()) {
        expectDrawnWhole(row->label(), folder + " mission " + row->id());
    }
    expectDrawnWhole(screen.counterLabel(), folder + " counter");
    EXPECT_EQ(screen.counterLabel().text(),
              "5 " + std::string(GetParam().counterWord) + " " +
                  Mako::toString(static_cast<long long>(missions.size())));
    shoot(screen, 60, "missions");
    // Every description ends inside the list's panel, as the opening left it.
    const Mako::Sprite* list = screen.list().container();
    const Mako::Sprite* panel = screen.movie().slotNodes.at(0);
    for (const auto& row : screen.list().rows()) {
        const Mako::Sprite* label = row->label().root();
        const float end =
            row->container()->x + label->x + row->label().totalWidth() * label->scaleX;
        EXPECT_LE(list->x + list->scaleX * end, panel->frameBox.x + panel->frameBox.w)
            << folder << " mission " << row->id() << " runs past the panel";
    }
    if (std::string(GetParam().picture) == "ww") {
        // Flung up: the rows passing under the header fade, shrink and tilt away.
        Mako::TouchList touch;
        touch.primary.y = 300.0f;
        screen.touchBegan(touch);
        touch.primary.y = 262.0f;
        screen.touchMoved(touch);
        screen.touchEnded(touch);
        shoot(screen, 8, "missions_scrolled");
    }
    shop();
}

void ListScreenShots::shop() {
    Runa::PlayerStats::setCredits(2500);
    ASSERT_GE(ShopManager::products().size(), 2u);
    ASSERT_TRUE(ShopManager::buy(ShopManager::products()[1]->id));
    Runa::Shop screen;
    screen.show();
    const std::string& folder = GetParam().folder;
    for (const auto& row : screen.list().rows()) {
        expectDrawnWhole(row->description(), folder + " product " + row->id());
        // The description ends before the price plate, its icon and the check mark.
        const Mako::Sprite* label = row->description().root();
        const float end = label->x + row->description().totalWidth() * label->scaleX;
        EXPECT_LT(end, row->base()->x + row->base()->frameBox.x) << row->id();
        EXPECT_LT(end, row->currencyIcon()->x + row->currencyIcon()->frameBox.x) << row->id();
        EXPECT_LT(end, row->check()->x + row->check()->frameBox.x) << row->id();
    }
    expectDrawnWhole(screen.adviceLabel(), folder + " advice");
    EXPECT_EQ(screen.adviceLabel().text(), GetParam().advice);
    EXPECT_EQ(screen.moneyLabel().text(), Mako::toString(2500 - ShopManager::products()[1]->price));
    shoot(screen, 60, "shop");
    cities();
}

void ListScreenShots::cities() {
    Runa::PlayerStats::setScore(Runa::PlayerStats::kScoreRio, 12500);
    Runa::LevelSelect screen;
    screen.show();
    expectDrawnWhole(screen.highScoreLabel(), std::string(GetParam().folder) + " high score");
    EXPECT_EQ(screen.highScoreLabel().text(), std::string(GetParam().highScore) + " 12500");
}

// The two of "ww" together and last: the party tests that follow read the same kept bundle.
INSTANTIATE_TEST_SUITE_P(
    Languages, ListScreenShots,
    testing::Values(
        Shot{"es", 960, 540, "es", "de", "Puedes usar un especial por partida", "récord"},
        Shot{"pt", 960, 540, "pt", "de", "Você pode usar um especial por partida", "recorde"},
        Shot{"ww", 960, 540, "ww", "of", "You can use one special per match", "high score"},
        Shot{"ww", 720, 540, "ww_4x3", "of", "You can use one special per match", "high score"}),
    [](const testing::TestParamInfo<Shot>& shot) { return std::string(shot.param.picture); });

}  // namespace
