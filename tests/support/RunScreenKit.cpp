// The run's screens' test stage. Test thread only.
#include "tests/support/RunScreenKit.h"

#include "engine/scene/SpriteFrame.h"
#include "engine/text/Font.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/progress/ShopManager.h"

namespace RunaInGameTest {

namespace {

// Every animation is 4 frames long and does not loop, over the given number of slots.
MakoTest::TestMovie steps(const char* name, int slots, std::vector<const char*> animations) {
    MakoTest::TestMovie movie{name, slots, {}};
    for (const char* animation : animations) {
        movie.animations.push_back({animation, 4, false});
    }
    return movie;
}

// One slot, with every animation 4 frames long and looping.
MakoTest::TestMovie looping(const char* name, std::vector<const char*> animations) {
    MakoTest::TestMovie movie{name, 1, {}};
    for (const char* animation : animations) {
        movie.animations.push_back({animation, 4, true});
    }
    return movie;
}

}  // namespace

std::vector<MakoTest::TestMovie> runMovies() {
    return {
        steps("hud", 6, {"show", "hide"}),
        steps("pausescreen", 8, {"show", "hide"}),
        // The cut-in's closing outlasts the dimming's fade, as the game's does.
        {"special", 4, {{"show", 4, false}, {"hide", 16, false}}},
        steps("gameover", 10, {"step0", "step1", "step2", "stomp"}),
        looping("character1", {"bottle", "gliding"}),
        looping("helicopter", {"idle"}),
        looping("character10", {"running"}),
    };
}

// Eight named pictures plus ten digits for each of three fonts make 38 entries, from
// "number_small0.png" to "font_small9.png".
std::vector<std::string> runPictures() {
    std::vector<std::string> pictures = {"black.png",     "box_pause.png",  "tent02.png",
                                         "iconCheckOff",  "iconMedalBrass", "iconMedalSilver",
                                         "iconMedalGold", "warning.png"};
    for (const char* font : {"number_small", "number_large", "font_small"}) {
        for (int digit = 0; digit <= 9; ++digit) {
            pictures.push_back(std::string(font) + std::to_string(digit) + ".png");
        }
    }
    return pictures;
}

std::unique_ptr<MakoTest::ScreenKit> makeRunKit(const std::vector<MakoTest::TestMovie>& movies,
                                                int width, int height) {
    // The kit is built before the fonts, so framesMatching finds the kit's digit pictures when
    // buildRunFonts runs.
    auto kit = std::make_unique<MakoTest::ScreenKit>(movies, runPictures(), width, height);
    buildRunFonts();
    // Builds six entries, the first being {"id":"m0","desc":"mission 0","target":2,"count":0}. The
    // descriptions carry the bare number, not the id.
    std::string missions = "[";
    for (int i = 0; i < 6; ++i) {
        missions += (i > 0 ? "," : "") + std::string(R"({"id":"m)") + std::to_string(i) +
                    R"(","desc":"mission )" + std::to_string(i) + R"(","target":2,"count":0})";
    }
    Runa::MissionManager::parse(missions + "]");
    // Three unpurchased products at price 100, with index 1 to 3 matching their ids.
    Runa::ShopManager::parse(
        R"([{"id":"p1","desc":"desc1","name":"","price":100,"purchased":0,"index":1},)"
        R"({"id":"p2","desc":"desc2","name":"","price":100,"purchased":0,"index":2},)"
        R"({"id":"p3","desc":"desc3","name":"","price":100,"purchased":0,"index":3}])");
    return kit;
}

void buildRunFonts() {
    Mako::Font::create("number-small", Mako::framesMatching("number_small"));
    Mako::Font::create("number-large", Mako::framesMatching("number_large"));
    Mako::Font::create("small", Mako::framesMatching("font_small"));
}

void clearRunState() {
    // Leaves the kit and the fonts alone; those are torn down with the kit or rebuilt by
    // buildRunFonts.
    Runa::MissionManager::clear();
    Runa::ShopManager::clear();
    Runa::PlayerStats::clear();
}

}  // namespace RunaInGameTest
