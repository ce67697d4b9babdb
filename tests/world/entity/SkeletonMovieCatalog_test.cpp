// The skeleton movie catalogue over skeleton texts made here: every movie the data manifest lists
// is registered from its own file with its animations' speeds and loop modes, registration runs
// once, and movies whose files are missing are empty data, never a crash. No GL context.
#include "game/world/entity/SkeletonMovieCatalog.h"

#include <cjson/cJSON.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonMovie.h"
#include "engine/core/StringUtils.h"
#include "tests/support/SkeletonFiles.h"
#include "tests/support/SpriteSheetText.h"
#include "tests/support/TextBundle.h"

// Named apart: the tests of this folder compile as one unit.
namespace skeleton_movie_catalog {
namespace {

namespace Catalog = Runa::SkeletonMovieCatalog;

// What the art manifest says of a movie: the skeleton resource it is read from and the
// animations its file must hold.
struct ManifestMovie {
    // Resource path as the manifest gives it, with or without a folder; it decides both the file
    // name and the slot name used in the test files.
    std::string skeleton;
    std::vector<std::string> animations;
};

// Keeps only the "movie" entries, keyed by name; a std::map iterates alphabetically, and the
// names() check below depends on that order.
std::map<std::string, ManifestMovie> manifestMovies() {
    std::ifstream file(MAKO_SOURCE_DIR "/tools/manifest_names.json");
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> root(cJSON_Parse(text.c_str()), cJSON_Delete);
    std::map<std::string, ManifestMovie> movies;
    const cJSON* entry = nullptr;
    cJSON_ArrayForEach(entry, cJSON_GetObjectItem(root.get(), "names")) {
        const char* kind = cJSON_GetStringValue(cJSON_GetObjectItem(entry, "kind"));
        if (kind == nullptr || std::string(kind) != "movie") {
            continue;
        }
        // operator[] creates the entry on first use, so an entry repeated under the same name
        // would add its animations to the same movie.
        ManifestMovie& movie = movies[cJSON_GetStringValue(cJSON_GetObjectItem(entry, "name"))];
        movie.skeleton = cJSON_GetStringValue(cJSON_GetObjectItem(entry, "skeleton"));
        const cJSON* animation = nullptr;
        cJSON_ArrayForEach(animation, cJSON_GetObjectItem(entry, "animations")) {
            movie.animations.push_back(cJSON_GetStringValue(animation));
        }
    }
    return movies;
}

// Every movie's animations as "name speed mode" items: the speed a fraction or a decimal, the
// mode "loop" or "once". Animations not set by the catalogue keep speed 1, looping.
const std::string kCharacter =
    "idle 2/3 loop, running 2/3 loop, ascending 2/3 loop, descending 2/3 loop, "
    "doublejump 2/3 loop, bottle 1/3 loop, gliding 2/3 loop, dead 1 loop";

// Lists 34 movies by hand, and the loop adds ten plain and ten blackPower characters, making the
// 54 the manifest test asserts.
std::map<std::string, std::string> expectedSettings() {
    std::map<std::string, std::string> settings = {
        {"coin", "idle 8/9 loop, explode 4/3 once"},
        {"can", "idle 2/3 loop, explode 4/3 once"},
        {"castle", "idle 2/3 loop, broken 2/3 once"},
        {"cone", "idle 2/3 loop, broken 2/3 once"},
        {"hydrant", "idle 2/3 loop, broken 2/3 once, broken_idle 2/3 loop"},
        {"dove", "idle 8/3 loop, dead 4/3 once"},
        {"transformation", "idle 4/3 once, explode 4/3 once"},
        {"hud", "show 4/3 once, hide 4/3 once"},
        {"pausescreen", "show 4/3 once, hide 4/3 once"},
        {"gameover", "step0 4/3 once, step1 4/3 once, step2 4/3 once, stomp 4/3 once"},
        {"specialfx", "plus 1 once, minus 1 once"},
        {"special", "show 1 once, hide 1 once"},
        {"kite", "idle 2/3 loop, broken 2/3 once"},
        {"bucket", "idle 2/3 loop, broken 2/3 once"},
        {"tentMotion", "idle 2/3 loop, broken 4/3 once"},
        {"parkingBike", "idle 2/3 loop, broken 2/3 once"},
        {"telephonebooth", "idle 2/3 loop, broken 2/3 once"},
        {"tentPackFruits", "explodeFruits 2/3 once"},
        {"tentPackPastel", "explodePastel 2/3 once"},
        {"tentSplashPack", "explodeSplash 1/3 once"},
        {"coverElements", "show 4/3 once, hide 4/3 once"},
        {"coverLogo", "show 4/3 once, hide 4/3 once, idle 2/3 loop"},
        {"levelselect", "show 4/3 once, hide 4/3 once"},
        {"coverBackground", "show 2/3 once, hide 2/3 once"},
        {"missions", "show 2/3 once, hide 2/3 once"},
        {"shop", "show 2/3 once, hide 2/3 once"},
        {"helicopter", "idle 2/3 loop"},
        {"parkbench", "idle 4/3 loop, broken 4/3 once"},
        {"dumpster", "idle 4/3 loop, broken 4/3 once"},
        {"bush", "idle 2/3 loop, broken 2/3 once"},
        {"boto", "idle 0.4 once"},
        {"parrot", "idle 8/3 loop, dead 4/3 once"},
        {"flagLogo", "idle 2/3 loop"},
        {"itemEffect", "invincible 2/3 loop, pullCoin 2/3 loop, pullCharacters 2/3 loop"},
    };
    // Both skins of each character share one setting string because they are read from the same
    // kind of file.
    for (int i = 1; i <= 10; ++i) {
        settings["character" + std::to_string(i)] = kCharacter;
        settings["blackPower_character" + std::to_string(i)] = kCharacter;
    }
    return settings;
}

struct Setting {
    std::string animation;
    float speed;
    int loopMode;
};

// "a/b" is the float nearest a / b (one correctly rounded float division).
float parseSpeed(const std::string& text) {
    // With no slash the text is a decimal such as "0.4"; "2/3" becomes 2.0f / 3.0f, which the
    // exact float comparison below needs.
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) {
        return std::strtof(text.c_str(), nullptr);
    }
    return std::strtof(text.substr(0, slash).c_str(), nullptr) /
           std::strtof(text.substr(slash + 1).c_str(), nullptr);
}

std::vector<Setting> parseSettings(const std::string& text) {
    std::vector<Setting> settings;
    std::istringstream items(text);
    std::string item;
    // Splits on commas; operator>> skips the space after each comma, so " running 2/3 loop" still
    // yields three fields. Any mode other than "loop" maps to kPlayOnce.
    while (std::getline(items, item, ',')) {
        std::istringstream fields(item);
        std::string name, speed, mode;
        fields >> name >> speed >> mode;
        settings.push_back(
            {name, parseSpeed(speed), mode == "loop" ? Mako::kLoop : Mako::kPlayOnce});
    }
    return settings;
}

// The slot a test skeleton file is recognised by: its resource name without folder.
std::string markSlot(const std::string& resource) {
    // When there is no slash, rfind gives npos and npos + 1 wraps to 0, so the whole name is kept;
    // "skeleton/character01_skeleton" gives "character01_skeleton".
    return resource.substr(resource.rfind('/') + 1);
}

// One file per skeleton resource of the manifest, "skeleton/<name>.json" unless the resource
// names its folder, holding one slot named after the resource and every animation the movies
// read from it need.
std::vector<MakoTest::TextFile> skeletonFiles(const std::map<std::string, ManifestMovie>& movies,
                                              const std::set<std::string>& leftOut = {}) {
    // Groups by resource so that a file shared by several movies holds the union of their
    // animations.
    std::map<std::string, std::set<std::string>> animationsByResource;
    for (const auto& [name, movie] : movies) {
        animationsByResource[movie.skeleton].insert(movie.animations.begin(),
                                                    movie.animations.end());
    }
    std::vector<MakoTest::TextFile> files;
    for (const auto& [resource, animations] : animationsByResource) {
        // Resources in leftOut get no file at all, which is how the missing-file test makes them
        // absent.
        if (leftOut.count(resource) != 0) {
            continue;
        }
        const std::string slot = markSlot(resource);
        std::vector<std::string> animationTexts;
        for (const std::string& a : animations) {
            animationTexts.push_back(
                MakoTest::animation(a, 2, {MakoTest::timeline(slot, {MakoTest::keyFrame({2})})}));
        }
        // "coin_skeleton" becomes "skeleton/coin_skeleton.json", while a resource that already has
        // a folder is used as is, with ".json" added.
        const std::string file =
            (resource.find('/') == std::string::npos ? "skeleton/" : "") + resource + ".json";
        files.push_back({file, MakoTest::skeleton({slot}, animationTexts)});
    }
    return files;
}

// One picture per slot; the set merges the movies that share a resource.
std::vector<std::string> slotPictureNames(const std::map<std::string, ManifestMovie>& movies) {
    std::set<std::string> names;
    for (const auto& [name, movie] : movies) {
        names.insert(markSlot(movie.skeleton) + ".png");
    }
    return {names.begin(), names.end()};
}

class SkeletonMovieCatalogTest : public ::testing::Test {
  protected:
    // The catalogue is global state, so it is cleared on both sides of each test; otherwise
    // registerAll's once-only rule would carry over between tests.
    void SetUp() override { Catalog::clear(); }
    void TearDown() override { Catalog::clear(); }

    // Declared before sheet_, so it is initialised first; sheet_ builds its pictures from it.
    const std::map<std::string, ManifestMovie> movies_ = manifestMovies();
    // Every slot of the test files has a picture, so reading them logs nothing.
    const MakoTest::RegisteredSheet sheet_{MakoTest::slotPictures(slotPictureNames(movies_)),
                                           4 * 64, 4};
};

TEST_F(SkeletonMovieCatalogTest, RegistersEveryMovieFromItsFileWithItsSettings) {
    ASSERT_EQ(movies_.size(), 54u);
    const std::map<std::string, std::string> settings = expectedSettings();
    {
        // The bundle lives only inside this block, so the checks after it show the catalogue still
        // holds its data once the files are gone.
        const MakoTest::TextBundle bundle(skeletonFiles(movies_));
        testing::internal::CaptureStdout();
        Catalog::registerAll();
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "[SkeletonMovieCatalog] 54 movies registered\n");
    }
    std::vector<std::string> manifestNames;
    for (const auto& [name, movie] : movies_) {
        manifestNames.push_back(name);
    }
    // Compared against the map's keys, so names() must return the movies sorted by name.
    EXPECT_EQ(Catalog::names(), manifestNames);

    for (const auto& [name, movie] : movies_) {
        SCOPED_TRACE(name);
        const Mako::SkeletonData* data = Catalog::get(name);
        ASSERT_NE(data, nullptr);
        // Each test file holds one slot named after its resource, so finding that slot proves the
        // movie was read from its own file.
        EXPECT_EQ(data->slotDisplays.count(markSlot(movie.skeleton)), 1u)
            << "read from another file";
        ASSERT_EQ(settings.count(name), 1u);
        for (const Setting& s : parseSettings(settings.at(name))) {
            SCOPED_TRACE(s.animation);
            const Mako::SkeletonAnimation* animation = data->findAnimation(s.animation);
            ASSERT_NE(animation, nullptr);
            // Exact equality, so the catalogue's speed must round to the same float that
            // parseSpeed computes.
            EXPECT_EQ(animation->speed, s.speed);
            EXPECT_EQ(animation->loopMode, s.loopMode);
        }
    }
}

TEST_F(SkeletonMovieCatalogTest, AMovieSharingAFileGetsItsOwnData) {
    const MakoTest::TextBundle bundle(skeletonFiles(movies_));
    Catalog::registerAll();
    for (const char* skin : {"1", "10"}) {
        Mako::SkeletonData* plain = Catalog::get(std::string("character") + skin);
        Mako::SkeletonData* black = Catalog::get(std::string("blackPower_character") + skin);
        ASSERT_NE(plain, nullptr);
        ASSERT_NE(black, nullptr);
        // Both movies are read from the same resource, yet they get distinct data objects.
        EXPECT_NE(plain, black);
        EXPECT_EQ(plain->slotDisplays.begin()->first, black->slotDisplays.begin()->first);
        // Changing the plain skin's idle leaves the black skin at its registered 2/3, so the two
        // share no animation data.
        plain->setAnimationParams("idle", 3.0f, Mako::kPlayOnce);
        EXPECT_EQ(black->findAnimation("idle")->speed, 2.0f / 3.0f);
    }
}

TEST_F(SkeletonMovieCatalogTest, RegistersOnlyOnce) {
    const MakoTest::TextBundle bundle(skeletonFiles(movies_));
    Catalog::registerAll();
    Mako::SkeletonData* coin = Catalog::get("coin");
    testing::internal::CaptureStdout();
    // A second call prints nothing, keeps the same pointers and keeps the count at 54.
    Catalog::registerAll();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(Catalog::get("coin"), coin);
    EXPECT_EQ(Catalog::names().size(), 54u);
}

TEST_F(SkeletonMovieCatalogTest, AddRefusesATakenNameAndGetDoesNotTakeOne) {
    const std::string text = MakoTest::skeleton(
        {"a"},
        {MakoTest::animation("idle", 2, {MakoTest::timeline("a", {MakoTest::keyFrame({2})})})});
    testing::internal::CaptureStdout();
    // A failed get logs "no movie" and does not create an entry, so the add below still succeeds.
    EXPECT_EQ(Catalog::get("balloon"), nullptr);
    Mako::SkeletonData* added = Catalog::add("balloon", text);
    EXPECT_NE(added, nullptr);
    // A second add under a taken name returns null and logs, leaving the first data in place.
    EXPECT_EQ(Catalog::add("balloon", text), nullptr);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Catalog::get("balloon"), added);
    EXPECT_NE(added->findAnimation("idle"), nullptr);
    EXPECT_NE(log.find("[SkeletonMovieCatalog] no movie \"balloon\""), std::string::npos) << log;
    EXPECT_NE(log.find("[SkeletonMovieCatalog] \"balloon\" is already registered"),
              std::string::npos)
        << log;
}

// The bundle ships few skeleton files yet: every other movie is still registered, as empty data
// that shows nothing, each with a log line naming its resource.
TEST_F(SkeletonMovieCatalogTest, MissingFilesGiveEmptyMoviesAndALogLine) {
    std::set<std::string> leftOut;
    for (const auto& [name, movie] : movies_) {
        // Leaves out every resource except the first character's, so only that file ships.
        if (movie.skeleton != "skeleton/character01_skeleton") {
            leftOut.insert(movie.skeleton);
        }
    }
    std::vector<MakoTest::TextFile> files = skeletonFiles(movies_, leftOut);
    // One file is listed but absent, as a file missing from a shipped bundle.
    files.push_back({"skeleton/coin_skeleton.json", std::nullopt});
    const MakoTest::TextBundle bundle(files);
    testing::internal::CaptureStdout();
    Catalog::registerAll();
    const std::string log = testing::internal::GetCapturedStdout();

    EXPECT_EQ(Catalog::names().size(), 54u);
    EXPECT_NE(log.find("[Skeleton] coin_skeleton: empty text"), std::string::npos) << log;
    EXPECT_NE(log.find("[Skeleton] kaite_skeleton: no text resource"), std::string::npos) << log;
    // The one shipped file still gives full data.
    EXPECT_NE(Catalog::get("character1")->findAnimation("running"), nullptr);
    // Movies whose files are absent or empty still have data, with no animations; playing "idle"
    // on one and updating leaves it not playing.
    for (const char* name : {"coin", "kite", "character2", "blackPower_character5", "itemEffect"}) {
        SCOPED_TRACE(name);
        const Mako::SkeletonData* data = Catalog::get(name);
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(data->animations.empty());
        Mako::SkeletonMovie movie;
        movie.setData(data);
        movie.play("idle");
        movie.update();
        EXPECT_FALSE(movie.playing);
    }
}

}  // namespace
}  // namespace skeleton_movie_catalog
