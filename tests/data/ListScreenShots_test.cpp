// The missions and shop screens built by the game's own code on the shipped bundle of each
// language folder, drawn headless: every mission and product text, the counter, the advice and the
// city selection's high score are in the folder's language and drawn whole in the small font, and
// each screen is written as a picture (to docs/screens/ with MAKO_UPDATE_SCREENS=1, beside the
// other screens of the game, to be looked at). Every mission's text also stays on the pause
// screen's box and on the banner of the achievement pop-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/anim/SkeletonMovie.h"
#include "engine/core/StringUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/BitmapText.h"
#include "game/front/ingame/GameHUD.h"
#include "game/front/screens/LevelSelect.h"
#include "game/front/screens/Missions.h"
#include "game/front/screens/ProductList.h"
#include "game/front/screens/ProductRow.h"
#include "game/front/screens/Shop.h"
#include "game/front/widgets/AchievementList.h"
#include "game/front/widgets/AchievementPopup.h"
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

// Where the drawn parts of a list's rows reach, as they were last drawn: the panel's rectangle, and
// for each drawn node of a row (shown, with a picture, not faded to nothing) how far it lies
// outside that rectangle, at the most.
struct RowReach {
    float panelLeft = 0.0f, panelTop = 0.0f, panelRight = 0.0f, panelBottom = 0.0f;
    // The rows' drawn span across.
    float left = 1e9f, right = -1e9f;
    float worstOutside = 0.0f;
    std::string worstNode;
};

void reachOf(const Mako::Sprite& node, const std::string& where, RowReach& reach) {
    if (!node.visible) {
        return;
    }
    if (node.texture != nullptr && node.worldColor.a >= 0.02f) {
        for (int corner = 0; corner < 4; ++corner) {
            const float x = node.corners[2 * corner];
            const float y = node.corners[2 * corner + 1];
            reach.left = std::min(reach.left, x);
            reach.right = std::max(reach.right, x);
            const float outside = std::max({reach.panelLeft - x, x - reach.panelRight,
                                            reach.panelTop - y, y - reach.panelBottom});
            if (outside > reach.worstOutside) {
                reach.worstOutside = outside;
                reach.worstNode = where;
            }
        }
    }
    for (const Mako::Sprite* child : node.children()) {
        reachOf(*child, where, reach);
    }
}

// The panel's rectangle as last drawn; with `acrossOnly` it reaches up and down without end, so
// only the left and right edges count.
RowReach panelReach(const Mako::Sprite& panel, bool acrossOnly = false) {
    RowReach reach;
    reach.panelLeft = std::min(panel.corners[0], panel.corners[6]);
    reach.panelRight = std::max(panel.corners[2], panel.corners[4]);
    reach.panelTop = acrossOnly ? -1e9f : std::min(panel.corners[1], panel.corners[3]);
    reach.panelBottom = acrossOnly ? 1e9f : std::max(panel.corners[5], panel.corners[7]);
    return reach;
}

// The rows under `list` against the panel `panel` (the movie's list slot), as last drawn.
RowReach rowReach(const Mako::Sprite& panel, const Mako::Sprite& list) {
    RowReach reach = panelReach(panel);
    int row = 0;
    for (const Mako::Sprite* container : list.children()) {
        reachOf(*container, "row " + std::to_string(row++), reach);
    }
    return reach;
}

// The mission row, as last drawn, lies on its panel (only between its left and right edges with
// `acrossOnly`): its icon and every glyph of its text.
void expectRowOnPanel(const Runa::AchievementRow& row, const Mako::Sprite& panel, bool acrossOnly,
                      const std::string& where) {
    RowReach reach = panelReach(panel, acrossOnly);
    reachOf(*row.container(), row.id(), reach);
    EXPECT_LE(reach.worstOutside, 1.0f)
        << where << ": mission " << row.id() << " \"" << row.label().text() << "\" reaches "
        << reach.left << ".." << reach.right << " on a panel from " << reach.panelLeft << " to "
        << reach.panelRight;
}

// The label's glyphs, as last drawn, lie on the plate (the slot node showing it), right of `icon`
// when there is one.
void expectOnPlate(const Mako::BitmapText& label, const Mako::Sprite& plate,
                   const Mako::Sprite* icon, const std::string& where) {
    const float plateLeft = std::min(plate.corners[0], plate.corners[6]);
    const float plateRight = std::max(plate.corners[2], plate.corners[4]);
    const float from = icon != nullptr ? std::max(icon->corners[2], icon->corners[4]) : plateLeft;
    ASSERT_FALSE(label.glyphNodes().empty()) << where;
    for (const Mako::Sprite* glyph : label.glyphNodes()) {
        EXPECT_GE(std::min(glyph->corners[0], glyph->corners[6]), from - 1.0f) << where;
        EXPECT_LE(std::max(glyph->corners[2], glyph->corners[4]), plateRight + 1.0f) << where;
    }
}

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

    void draw(Mako::Sprite& root) {
        Mako::Renderer renderer;
        bundle->gl().startRenderer(renderer);
        renderer.clear(0.0f, 0.0f, 0.0f);
        root.render(renderer);
        renderer.flush();
    }
    template <typename Screen>
    void draw(Screen& screen) {
        draw(*screen.root());
    }

    // Runs `frames` frames of the screen, then draws it and writes it as <picture>_<name>.png.
    template <typename Screen>
    void shoot(Screen& screen, int frames, const std::string& name) {
        for (int i = 0; i < frames; ++i) {
            screen.update();
        }
        draw(screen);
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

    // Flings the list of an opened screen up, frame after frame, to its end and back: in every
    // frame each row is drawn inside the list's panel, or not at all (faded to nothing or hidden).
    template <typename Screen>
    void expectRowsInside(Screen& screen, const std::string& name) {
        const Mako::Sprite& panel = *screen.movie().slotNodes.at(0);
        const Mako::Sprite& list = *screen.list().container();
        Mako::TouchList touch;
        for (int frame = 0; frame < 360; ++frame) {
            // A fling up every 30 frames, one down after the end of the list was reached.
            if (frame % 30 == 0) {
                touch.primary.y = 300.0f;
                screen.touchBegan(touch);
                touch.primary.y += frame < 270 ? -45.0f : 60.0f;
                screen.touchMoved(touch);
                screen.touchEnded(touch);
            }
            screen.update();
            draw(screen);
            const RowReach reach = rowReach(panel, list);
            ASSERT_LE(reach.worstOutside, 1.0f)
                << GetParam().picture << " " << name << ": " << reach.worstNode
                << " is drawn outside the panel in frame " << frame << " (offset "
                << screen.scroll().offset() << ")";
        }
    }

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
    // The rows at rest stand inside the panel.
    const Mako::Sprite* list = screen.list().container();
    const Mako::Sprite* panel = screen.movie().slotNodes.at(0);
    draw(screen);
    const RowReach atRest = rowReach(*panel, *list);
    EXPECT_LE(atRest.worstOutside, 1.0f) << folder << " missions: " << atRest.worstNode;
    // Every mission, drawn whole wherever it stands in the list, stays between the panel's left
    // and right edges (the next frame places the rows again).
    for (const auto& row : screen.list().rows()) {
        row->setFade(0.0f);
    }
    draw(screen);
    for (const auto& row : screen.list().rows()) {
        expectRowOnPanel(*row, *panel, true, GetParam().picture + std::string(" missions"));
    }
    if (std::string(GetParam().picture) == "ww") {
        // Flung up: the rows passing the panel's top fade and shrink away.
        Mako::TouchList touch;
        touch.primary.y = 300.0f;
        screen.touchBegan(touch);
        touch.primary.y = 262.0f;
        screen.touchMoved(touch);
        screen.touchEnded(touch);
        shoot(screen, 8, "missions_scrolled");
    }
    expectRowsInside(screen, "missions");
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
    // The rows at rest stand inside the panel, in its middle.
    const RowReach atRest = rowReach(*screen.movie().slotNodes.at(0), *screen.list().container());
    EXPECT_LE(atRest.worstOutside, 1.0f)
        << folder << " shop: " << atRest.worstNode << " panel " << atRest.panelLeft << ","
        << atRest.panelTop << "," << atRest.panelRight << "," << atRest.panelBottom << " rows "
        << atRest.left << ".." << atRest.right;
    const float leftMargin = atRest.left - atRest.panelLeft;
    const float rightMargin = atRest.panelRight - atRest.right;
    EXPECT_NEAR(leftMargin, rightMargin, 0.05f * (atRest.panelRight - atRest.panelLeft))
        << folder << " shop: the rows stand off the middle of their panel";
    expectRowsInside(screen, "shop");
    // Credits of any length, up to the most the record holds, stand on their plate.
    for (const std::int32_t credits : {12345, 2147483647}) {
        Runa::PlayerStats::setCredits(credits);
        Runa::Shop rich;
        rich.show();
        for (int i = 0; i < 30; ++i) {
            rich.update();
        }
        draw(rich);
        EXPECT_EQ(rich.moneyLabel().text(), Mako::toString(credits));
        expectOnPlate(rich.moneyLabel(), *rich.movie().slotNodes.at(4), rich.currencyIcon(),
                      folder + " shop credits " + rich.moneyLabel().text());
    }
    cities();
}

void ListScreenShots::cities() {
    Runa::PlayerStats::setScore(Runa::PlayerStats::kScoreRio, 12500);
    Runa::LevelSelect screen;
    screen.show();
    expectDrawnWhole(screen.highScoreLabel(), std::string(GetParam().folder) + " high score");
    EXPECT_EQ(screen.highScoreLabel().text(), std::string(GetParam().highScore) + " 12500");
    // The credits, up to the most the record holds, stand on their plate.
    Runa::PlayerStats::setCredits(2147483647);
    Runa::LevelSelect rich;
    rich.show();
    for (int i = 0; i < 40; ++i) {
        rich.update();
    }
    draw(rich);
    expectOnPlate(rich.creditsLabel(), *rich.movie().slotNodes.at(4), nullptr,
                  std::string(GetParam().folder) + " city selection credits");
}

// Every mission on the pause screen's box, group by group as the player reaches them, and on the
// banner the pop-up shows once it is achieved (the banner's picture is its panel).
TEST_P(ListScreenShots, EveryMissionFitsThePauseBoxAndTheBanner) {
    const std::string where = GetParam().picture;
    const auto& missions = MissionManager::missions();
    Runa::GameHUD hud;
    for (std::size_t first = 0; first < missions.size(); first += 3) {
        for (std::size_t i = 0; i < missions.size(); ++i) {
            missions[i]->count = i < first ? missions[i]->target : 0;
        }
        MissionManager::updateLevel();
        hud.pause();
        for (int frame = 0; frame < 60 && hud.pauseMovie()->playing; ++frame) {
            hud.update();
        }
        draw(*hud.pauseLayer());
        ASSERT_FALSE(hud.missionList()->rows().empty()) << where << " pause " << first;
        for (const auto& row : hud.missionList()->rows()) {
            expectRowOnPanel(*row, *hud.pauseBox(), false, where + " pause screen");
        }
        hud.hide();
    }

    Runa::AchievementPopup popup;
    for (const Runa::Mission* mission : missions) {
        popup.push(mission->id);
    }
    const Mako::Sprite& banner = *popup.container()->children().front();
    int shown = 0;
    while (popup.busy()) {
        popup.update();
        // At rest, just before it slides out.
        if (popup.framesLeft() == Runa::AchievementPopup::kSlideOutFrames) {
            draw(*popup.container());
            expectRowOnPanel(*popup.currentRow(), banner, false, where + " banner");
            ++shown;
        }
    }
    EXPECT_EQ(shown, static_cast<int>(missions.size()));
}

// The two of "ww" together and last: the party tests that follow read the same kept bundle.
INSTANTIATE_TEST_SUITE_P(
    Languages, ListScreenShots,
    testing::Values(
        Shot{"es", 960, 540, "es", "de", "Puedes usar un especial por partida", "récord"},
        Shot{"es", 720, 540, "es_4x3", "de", "Puedes usar un especial por partida", "récord"},
        Shot{"pt", 960, 540, "pt", "de", "Você pode usar um especial por partida", "recorde"},
        Shot{"pt", 720, 540, "pt_4x3", "de", "Você pode usar um especial por partida", "recorde"},
        Shot{"ww", 960, 540, "ww", "of", "You can use one special per match", "high score"},
        Shot{"ww", 720, 540, "ww_4x3", "of", "You can use one special per match", "high score"}),
    [](const testing::TestParamInfo<Shot>& shot) { return std::string(shot.param.picture); });

}  // namespace
