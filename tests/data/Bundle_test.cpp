// The committed data bundle read through the engine's own loaders and parsers, in each language
// folder: every listed file loads, sheets become frames, skeleton files parse without a fault and
// find their pictures, the three fonts are whole, parameters are placeholders on loopback, and
// every name the manifest marks as made is found by the game's look-ups, and the movie catalogue
// registers every movie over the shipped skeletons.
#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/Sound.h"
#include "engine/audio/SoundChannel.h"
#include "engine/core/StringUtils.h"
#include "engine/render/Image.h"
#include "engine/resources/Params.h"
#include "engine/resources/ResourceItem.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/BitmapText.h"
#include "engine/text/Font.h"
#include "game/world/entity/SkeletonMovieCatalog.h"
#include "tests/data/LoadedBundle.h"

// Named apart: the tests of this folder compile as one unit.
namespace bundle {
namespace {

using MakoTest::JsonPtr;
using MakoTest::LoadedBundle;
using MakoTest::parseJson;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// What a healthy load prints: the manager's start, item and completion lines, the sheets' pairing,
// and the image loader's path of each image it reads. Anything else is a fault report.
bool isRoutineLine(const std::string& line) {
    for (const char* prefix : {"[Resources] load ", "[Resources] config ", "[Mako::Image] default/",
                               "[Mako::Image] ww/", "[Mako::Image] pt/", "[Mako::Image] es/"}) {
        if (startsWith(line, prefix)) {
            return true;
        }
    }
    return false;
}

// One language folder: what differs between them.
struct Language {
    const char* folder;
    const char* leaderboardLanguage;  // the "lang" of the leaderboard page
    const char* preloadFolder;        // where the loading overlay's sheet is taken from
};

// The checks of one language folder's bundle.
using Check = void (*)(LoadedBundle& bundle, const Language& language);

// A check of the bundle the game loads at start, or (the checks that walk every element of the
// resource list or every name of the manifest) of the cities' groups as well.
class BundleCheck : public ::testing::Test {
  public:
    BundleCheck(const Language& language, LoadedBundle::Groups groups, Check check)
        : language_(language), groups_(groups), check_(check) {}

    void TestBody() override {
        LoadedBundle& bundle = LoadedBundle::shared(language_.folder, 64, 64, groups_);
        ASSERT_TRUE(bundle.ok()) << bundle.log();
        check_(bundle, language_);
    }

  private:
    Language language_;
    LoadedBundle::Groups groups_;
    Check check_;
};

void everyListedFileLoadsWithoutAFaultLine(LoadedBundle& bundle, const Language& /*language*/) {
    for (const MakoTest::ListedEntry& entry : bundle.entries()) {
        for (const std::string& name : LoadedBundle::itemNames(entry)) {
            SCOPED_TRACE(name);
            const Mako::ResourceItem* item = Mako::Resources::findItem(name);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->name(), name) << "another item's name contains it";
            EXPECT_EQ(item->group(), entry.group);
            EXPECT_TRUE(item->isLoaded());
            const std::string& kind = item->kind();
            if (kind == "image" || kind == "atlas-image") {
                const auto* image = static_cast<const Mako::Image*>(item->object());
                EXPECT_TRUE(image->isLoaded());
                EXPECT_GT(image->texture, 0);
                EXPECT_GT(image->width, 0);
                EXPECT_GT(image->height, 0);
            } else if (kind == "sound") {
                EXPECT_TRUE(static_cast<const Mako::Sound*>(item->object())->isLoaded());
                EXPECT_NE(Mako::findSound(name), nullptr);
            } else {
                const auto* text = static_cast<const std::string*>(item->object());
                EXPECT_FALSE(text->empty());
                EXPECT_TRUE(item->processed || kind == "string");
            }
        }
    }
    for (const std::string& line : lines(bundle.log())) {
        EXPECT_TRUE(isRoutineLine(line)) << line;
    }
}

void everySheetBecomesFramesOverItsOwnImage(LoadedBundle& bundle, const Language& language) {
    for (const MakoTest::ListedEntry& entry : bundle.entries()) {
        if (entry.type != "atlas") {
            continue;
        }
        SCOPED_TRACE(entry.files[0]);
        const std::string* sheet = Mako::Resources::getText(entry.files[0] + ":str");
        Mako::Image* image = Mako::Resources::getImage(entry.files[1] + ":img");
        ASSERT_NE(sheet, nullptr);
        ASSERT_NE(image, nullptr);
        const JsonPtr json = parseJson(*sheet);
        const cJSON* frames = cJSON_GetObjectItem(json.get(), "frames");
        ASSERT_GT(cJSON_GetArraySize(frames), 0);
        const cJSON* record = nullptr;
        cJSON_ArrayForEach(record, frames) {
            const std::string name = cJSON_GetObjectItem(record, "filename")->valuestring;
            SCOPED_TRACE(name);
            const Mako::SpriteFrame* frame = Mako::findFrame(name);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->name, name) << "a frame read later contains the name";
            EXPECT_EQ(frame->texture, image);
            EXPECT_GT(frame->w, 0.0f);
            EXPECT_GT(frame->h, 0.0f);
            EXPECT_LE(frame->x + frame->w, static_cast<float>(image->width));
            EXPECT_LE(frame->y + frame->h, static_cast<float>(image->height));
            // Untrimmed pictures drawn one texel per unit.
            EXPECT_EQ(frame->sourceWidth, frame->w);
            EXPECT_EQ(frame->sourceHeight, frame->h);
        }
    }
    // The loading overlay speaks the language.
    const Mako::ResourceItem* preload = Mako::Resources::findItem("sheets/preload.png:img");
    ASSERT_NE(preload, nullptr);
    EXPECT_EQ(preload->path(), std::string(language.preloadFolder) + "/sheets/preload.png");
    EXPECT_EQ(Mako::findFrame("msg.png")->texture, Mako::Resources::getImage("preload.png"));
}

// Each skeleton was parsed when its group completed, so a picture from a later sheet would be
// missing.
void skeletonsParseWithoutAFaultAndFindEveryPicture(LoadedBundle& bundle,
                                                    const Language& /*language*/) {
    ASSERT_FALSE(bundle.skeletons().empty());
    for (const std::string& line : lines(bundle.log())) {
        EXPECT_FALSE(startsWith(line, "[Skeleton]")) << line;
    }
    for (const auto& [file, parsed] : bundle.skeletons()) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(parsed.loaded);
        const Mako::SkeletonData& data = *parsed.data;
        EXPECT_FALSE(data.slotDisplays.empty());
        EXPECT_FALSE(data.animations.empty());
        for (const auto& [slot, display] : data.slotDisplays) {
            ASSERT_NE(display.frame, nullptr) << slot << " shows " << display.imageName;
            EXPECT_TRUE(display.frame->texture->isLoaded());
        }
        for (const auto& [name, animation] : data.animations) {
            EXPECT_GT(animation.duration, 0) << name;
            EXPECT_EQ(animation.timelines.size(), data.slotDisplays.size()) << name;
            for (const Mako::Timeline& timeline : animation.timelines) {
                EXPECT_NE(data.findSlotDisplay(timeline.slotName), nullptr) << name;
                ASSERT_FALSE(timeline.keyFrames.empty()) << name;
                const Mako::KeyFrame& last = timeline.keyFrames.back();
                EXPECT_EQ(last.start + last.duration, animation.duration) << name;
            }
        }
    }
}

void theThreeFontsHoldExactlyTheirCharactersGlyphsInNameOrder(LoadedBundle& bundle,
                                                              const Language& /*language*/) {
    for (const std::string& line : lines(bundle.log())) {
        EXPECT_FALSE(startsWith(line, "[Font]")) << line;
    }
    for (const MakoTest::GameFont& spec : MakoTest::kGameFonts) {
        SCOPED_TRACE(spec.name);
        Mako::Font* font = Mako::Font::get(spec.name);
        ASSERT_NE(font, nullptr);
        const Mako::WideString characters = Mako::utf8ToWide(spec.charset);
        ASSERT_EQ(font->glyphFrames.size(), characters.size());
        for (std::size_t i = 0; i < characters.size(); ++i) {
            const Mako::SpriteFrame* glyph = font->findGlyph(characters.substr(i, 1));
            EXPECT_EQ(glyph, font->glyphFrames[i]) << "glyph " << i;
            EXPECT_NE(glyph->name.find(spec.frames), std::string::npos);
            EXPECT_EQ(glyph->fullHeight, font->cellHeight) << glyph->name;
            if (i > 0) {
                EXPECT_LT(font->glyphFrames[i - 1]->name, glyph->name);
            }
        }
        EXPECT_GT(font->cellHeight, 0.0f);
        EXPECT_GT(font->spaceWidth, 0.0f);
        EXPECT_LT(font->letterSpacing, 0.0f);

        // A label of every character, and a space, shows each one.
        testing::internal::CaptureStdout();
        Mako::BitmapText label(font);
        label.setText(std::string(spec.charset) + " " + spec.charset);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(label.glyphNodes().size(), 2 * characters.size());
    }
    const Mako::Font* small = Mako::Font::get("small");
    EXPECT_EQ(small->letterSpacing, -18.0f);
    EXPECT_EQ(small->spaceWidth, 13.0f);
}

void parametersArePlaceholdersOnLoopback(LoadedBundle& /*bundle*/, const Language& language) {
    testing::internal::CaptureStdout();
    for (const char* key : {"flurry_key_ios", "ga_key_ios", "korapi_dev_key", "korapi_rel_key",
                            "korapi_dev_id", "korapi_rel_id"}) {
        EXPECT_TRUE(startsWith(Mako::Params::getString(key), "local-")) << key;
    }
    for (const char* key :
         {"korapi_dev_url", "korapi_rel_url", "url", "share_pic", "leaderboards"}) {
        EXPECT_TRUE(startsWith(Mako::Params::getString(key), "http://127.0.0.1:")) << key;
    }
    EXPECT_FALSE(Mako::Params::getBool("debug"));
    EXPECT_FALSE(Mako::Params::getBool("mute"));
    EXPECT_TRUE(Mako::Params::getBool("enableShop"));
    // The language folder's links, not the default folder's.
    EXPECT_NE(Mako::Params::getString("leaderboards")
                  .find(std::string("lang=") + language.leaderboardLanguage),
              std::string::npos);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "a key is missing";
}

// The manifest lists every name the game asks for; what it marks as made must be found by the
// game's own look-ups, the way the game asks.
void everyNameTheManifestMarksMadeIsFound(LoadedBundle& bundle, const Language& /*language*/) {
    const std::string text = Mako::readTextFile("manifest.json");
    const JsonPtr manifest = parseJson(text);
    const cJSON* entries = cJSON_GetObjectItem(manifest.get(), "entries");
    ASSERT_GT(cJSON_GetArraySize(entries), 0);
    int found = 0;
    const cJSON* entry = nullptr;
    cJSON_ArrayForEach(entry, entries) {
        const std::string status = cJSON_GetObjectItem(entry, "status")->valuestring;
        if (status != "made") {
            continue;
        }
        const std::string kind = cJSON_GetObjectItem(entry, "kind")->valuestring;
        const std::string name = cJSON_GetObjectItem(entry, "name")->valuestring;
        SCOPED_TRACE(kind + " " + name);
        if (kind == "frame") {
            const Mako::SpriteFrame* frame = Mako::findFrame(name);
            ASSERT_NE(frame, nullptr);
            EXPECT_TRUE(frame->texture->isLoaded());
        } else if (kind == "sound") {
            const Mako::SoundChannel* channel = Mako::findSound(name);
            ASSERT_NE(channel, nullptr);
            EXPECT_TRUE(channel->sound->isLoaded());
        } else if (kind == "movie") {
            const std::string resource = cJSON_GetObjectItem(entry, "skeleton")->valuestring;
            const Mako::ResourceItem* item = Mako::Resources::findItem(resource);
            ASSERT_NE(item, nullptr);
            const auto parsed = bundle.skeletons().find(item->name());
            ASSERT_NE(parsed, bundle.skeletons().end());
            const cJSON* animation = nullptr;
            cJSON_ArrayForEach(animation, cJSON_GetObjectItem(entry, "animations")) {
                if (std::string(animation->valuestring) == "made") {
                    EXPECT_NE(parsed->second.data->findAnimation(animation->string), nullptr)
                        << animation->string;
                }
            }
        } else if (kind == "font") {
            EXPECT_NE(Mako::Font::get(name), nullptr);
        } else {
            continue;
        }
        ++found;
    }
    EXPECT_GT(found, 0);
}

// The game registers its movies once "default" has loaded: every movie of the shipped bundle plays
// its drawn animations at the catalogue's settings, and a movie whose file is not drawn yet is
// registered as empty data rather than left out.
void theMovieCatalogueRegistersEveryMovie(LoadedBundle& /*bundle*/, const Language& /*language*/) {
    Runa::SkeletonMovieCatalog::clear();
    testing::internal::CaptureStdout();
    Runa::SkeletonMovieCatalog::registerAll();
    testing::internal::GetCapturedStdout();
    const JsonPtr manifest = parseJson(Mako::readTextFile("manifest.json"));
    int movies = 0;
    const cJSON* entry = nullptr;
    cJSON_ArrayForEach(entry, cJSON_GetObjectItem(manifest.get(), "entries")) {
        if (std::string(cJSON_GetObjectItem(entry, "kind")->valuestring) != "movie") {
            continue;
        }
        ++movies;
        const std::string name = cJSON_GetObjectItem(entry, "name")->valuestring;
        SCOPED_TRACE(name);
        const Mako::SkeletonData* data = Runa::SkeletonMovieCatalog::get(name);
        ASSERT_NE(data, nullptr);
        const bool made = std::string(cJSON_GetObjectItem(entry, "status")->valuestring) == "made";
        EXPECT_EQ(data->animations.empty(), !made);
        const cJSON* animation = nullptr;
        cJSON_ArrayForEach(animation, cJSON_GetObjectItem(entry, "animations")) {
            if (std::string(animation->valuestring) == "made") {
                EXPECT_NE(data->findAnimation(animation->string), nullptr) << animation->string;
            }
        }
    }
    EXPECT_EQ(Runa::SkeletonMovieCatalog::names().size(), static_cast<std::size_t>(movies));
    Runa::SkeletonMovieCatalog::clear();
}

// "ww" last: the preview tests that follow read its start-up bundle.
const Language kLanguages[] = {{"es", "es", "es"}, {"pt", "pt", "pt"}, {"ww", "en", "default"}};

struct NamedCheck {
    const char* name;
    Check check;
};

const NamedCheck kStartupChecks[] = {
    {"SkeletonsParseWithoutAFaultAndFindEveryPicture",
     skeletonsParseWithoutAFaultAndFindEveryPicture},
    {"TheThreeFontsHoldExactlyTheirCharactersGlyphsInNameOrder",
     theThreeFontsHoldExactlyTheirCharactersGlyphsInNameOrder},
    {"ParametersArePlaceholdersOnLoopback", parametersArePlaceholdersOnLoopback},
    {"TheMovieCatalogueRegistersEveryMovie", theMovieCatalogueRegistersEveryMovie},
};

const NamedCheck kWholeChecks[] = {
    {"EveryListedFileLoadsWithoutAFaultLine", everyListedFileLoadsWithoutAFaultLine},
    {"EverySheetBecomesFramesOverItsOwnImage", everySheetBecomesFramesOverItsOwnImage},
    {"EveryNameTheManifestMarksMadeIsFound", everyNameTheManifestMarksMadeIsFound},
};

// Registered language by language, so that the checks of one folder follow each other and share
// one load of it (LoadedBundle::shared): the whole bundles first, then the start-up ones. Named
// <suite>.<check>/<folder>.
template <std::size_t N>
void registerChecks(const char* suite, const NamedCheck (&checks)[N], LoadedBundle::Groups groups) {
    for (const Language& language : kLanguages) {
        for (const NamedCheck& check : checks) {
            const std::string name = std::string(check.name) + "/" + language.folder;
            testing::RegisterTest(suite, name.c_str(), nullptr, language.folder, __FILE__, __LINE__,
                                  [language, groups, check]() -> BundleCheck* {
                                      return new BundleCheck(language, groups, check.check);
                                  });
        }
    }
}

[[maybe_unused]] const bool registered = [] {
    registerChecks("LanguageFolders/WholeBundle", kWholeChecks, LoadedBundle::Groups::All);
    registerChecks("LanguageFolders/Bundle", kStartupChecks, LoadedBundle::Groups::Startup);
    return true;
}();

}  // namespace
}  // namespace bundle
