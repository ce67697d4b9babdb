// The skeleton movie catalogue and its registration table: which skeleton file each movie is read
// from and how fast, and whether looping, each of its animations plays. Main thread only.
#include "game/world/entity/SkeletonMovieCatalog.h"

#include <map>
#include <memory>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtils.h"

namespace Runa::SkeletonMovieCatalog {
namespace {

using Mako::kLoop;
using Mako::kPlayOnce;

// Movies are keyed by name in a std::map, so names() comes out sorted; each unique_ptr owns its
// data. registeredOnce is the guard registerAll checks, and only clear sets it back to false.
struct Catalog {
    std::map<std::string, std::unique_ptr<Mako::SkeletonData>> movies;
    bool registeredOnce = false;
};

// A function-local static is built on the first call. Every caller therefore shares one catalogue
// that exists before first use, whatever the order of static initialisation.
Catalog& catalog() {
    static Catalog instance;
    return instance;
}

// One animation's playback settings, handed unchanged to SkeletonData::setAnimationParams.
// loopMode is kLoop or kPlayOnce.
struct AnimationSetting {
    const char* animation;
    float speed;
    int loopMode;
};

// movie is the name the data is registered under, and resource is what addResource loads.
// animations are applied after loading.
struct MovieSetting {
    const char* movie;
    const char* resource;
    std::vector<AnimationSetting> animations;
};

// The speeds shape the look of the whole game: running at 2/3 of the drawn rate, menus sliding
// in at 4/3, a bird's wings at 8/3.
constexpr float kSlow = 1.0f / 3.0f;
constexpr float kCalm = 2.0f / 3.0f;
// Used only for the seed's spinning "idle".
constexpr float kCoinSpin = 8.0f / 9.0f;
constexpr float kBrisk = 4.0f / 3.0f;
constexpr float kFlutter = 8.0f / 3.0f;

// Shared by all twenty character movies registerAll creates and by any other registerCharacter
// call. An animation in the file but not in this list keeps the data's own defaults.
const std::vector<AnimationSetting> kCharacterAnimations = {
    {"idle", kCalm, kLoop},       {"running", kCalm, kLoop},    {"ascending", kCalm, kLoop},
    {"descending", kCalm, kLoop}, {"doublejump", kCalm, kLoop}, {"bottle", kSlow, kLoop},
    {"gliding", kCalm, kLoop},
};

// Every movie other than the characters, in registration order.
const MovieSetting kMovies[] = {
    {"coin", "coin_skeleton", {{"idle", kCoinSpin, kLoop}, {"explode", kBrisk, kPlayOnce}}},
    {"can", "can_skeleton", {{"idle", kCalm, kLoop}, {"explode", kBrisk, kPlayOnce}}},
    {"castle", "castle_skeleton", {{"idle", kCalm, kLoop}, {"broken", kCalm, kPlayOnce}}},
    {"cone", "cone_skeleton", {{"idle", kCalm, kLoop}, {"broken", kCalm, kPlayOnce}}},
    {"hydrant",
     "hydrant_skeleton",
     {{"idle", kCalm, kLoop}, {"broken", kCalm, kPlayOnce}, {"broken_idle", kCalm, kLoop}}},
    {"dove", "dove_skeleton", {{"idle", kFlutter, kLoop}, {"dead", kBrisk, kPlayOnce}}},
    // Its "idle" ends: the end starts the hero's "explode".
    {"transformation",
     "transformation_skeleton",
     {{"idle", kBrisk, kPlayOnce}, {"explode", kBrisk, kPlayOnce}}},
    {"hud", "hud_skeleton", {{"show", kBrisk, kPlayOnce}, {"hide", kBrisk, kPlayOnce}}},
    {"pausescreen",
     "pausescreen_skeleton",
     {{"show", kBrisk, kPlayOnce}, {"hide", kBrisk, kPlayOnce}}},
    {"gameover",
     "gameover_skeleton",
     {{"step0", kBrisk, kPlayOnce},
      {"step1", kBrisk, kPlayOnce},
      {"step2", kBrisk, kPlayOnce},
      {"stomp", kBrisk, kPlayOnce}}},
    {"specialfx", "specialfx_skeleton", {{"plus", 1.0f, kPlayOnce}, {"minus", 1.0f, kPlayOnce}}},
    {"special", "special_skeleton", {{"show", 1.0f, kPlayOnce}, {"hide", 1.0f, kPlayOnce}}},
    // The kite's file carries this spelling.
    {"kite", "kaite_skeleton", {{"idle", kCalm, kLoop}, {"broken", kCalm, kPlayOnce}}},
    {"bucket", "bucket_skeleton", {{"idle", kCalm, kLoop}, {"broken", kCalm, kPlayOnce}}},
    {"tentMotion", "tentMotion_skeleton", {{"idle", kCalm, kLoop}, {"broken", kBrisk, kPlayOnce}}},
    {"parkingBike", "parkingBike_skeleton", {{"idle", kCalm, kLoop}, {"broken", kCalm, kPlayOnce}}},
    {"telephonebooth",
     "telephonebooth_skeleton",
     {{"idle", kCalm, kLoop}, {"broken", kCalm, kPlayOnce}}},
    {"tentPackFruits", "tentPackFruits_skeleton", {{"explodeFruits", kCalm, kPlayOnce}}},
    {"tentPackPastel", "tentPackPastel_skeleton", {{"explodePastel", kCalm, kPlayOnce}}},
    {"tentSplashPack", "tentSplashPack_skeleton", {{"explodeSplash", kSlow, kPlayOnce}}},
    {"coverElements",
     "interface_coverElements_skeleton",
     {{"show", kBrisk, kPlayOnce}, {"hide", kBrisk, kPlayOnce}}},
    {"coverLogo",
     "interface_coverLogo_skeleton",
     {{"show", kBrisk, kPlayOnce}, {"hide", kBrisk, kPlayOnce}, {"idle", kCalm, kLoop}}},
    {"levelselect",
     "interface_levelselect_skeleton",
     {{"show", kBrisk, kPlayOnce}, {"hide", kBrisk, kPlayOnce}}},
    {"coverBackground",
     "interface_coverBackground_skeleton",
     {{"show", kCalm, kPlayOnce}, {"hide", kCalm, kPlayOnce}}},
    {"missions", "missions_skeleton", {{"show", kCalm, kPlayOnce}, {"hide", kCalm, kPlayOnce}}},
    {"shop", "shop_skeleton", {{"show", kCalm, kPlayOnce}, {"hide", kCalm, kPlayOnce}}},
    {"helicopter", "helicopter_skeleton", {{"idle", kCalm, kLoop}}},
    {"parkbench", "parkbench_skeleton", {{"idle", kBrisk, kLoop}, {"broken", kBrisk, kPlayOnce}}},
    {"dumpster", "dumpster_skeleton", {{"idle", kBrisk, kLoop}, {"broken", kBrisk, kPlayOnce}}},
    {"bush", "bush_skeleton", {{"idle", kCalm, kLoop}, {"broken", kCalm, kPlayOnce}}},
    // One leap per play: the dolphin restarts it when it dives back in.
    {"boto", "boto_skeleton", {{"idle", 0.4f, kPlayOnce}}},
    {"parrot", "parrot_skeleton", {{"idle", kFlutter, kLoop}, {"dead", kBrisk, kPlayOnce}}},
    {"flagLogo", "flagLogo_skeleton", {{"idle", kCalm, kLoop}}},
    {"itemEffect",
     "effectsCharacter_skeleton",
     {{"invincible", kCalm, kLoop}, {"pullCoin", kCalm, kLoop}, {"pullCharacters", kCalm, kLoop}}},
};

// Characters are numbered 1 to 10. For example, i = 3 gives the name "character3" and the resource
// "skeleton/character03_skeleton", since %02d pads to two digits.
constexpr int kCharacterCount = 10;

// Null data means addResource refused a duplicate name; skipping it leaves the movie registered
// first with its own settings. The settings are applied in list order.
void applySettings(Mako::SkeletonData* data, const std::vector<AnimationSetting>& settings) {
    if (data == nullptr) {
        return;
    }
    for (const AnimationSetting& s : settings) {
        data->setAnimationParams(s.animation, s.speed, s.loopMode);
    }
}

// A new, empty entry under `name`, or null when one exists.
Mako::SkeletonData* newEntry(const std::string& name) {
    // operator[] inserts a null slot for a new name, which is then filled here. A slot that
    // already holds data means the name is taken.
    std::unique_ptr<Mako::SkeletonData>& slot = catalog().movies[name];
    if (slot != nullptr) {
        Mako::printLog("[SkeletonMovieCatalog] \"%s\" is already registered", name.c_str());
        return nullptr;
    }
    // The entry is stored before load runs, so a movie whose text fails to parse still stays
    // registered as empty data.
    slot = std::make_unique<Mako::SkeletonData>();
    return slot.get();
}

}  // namespace

// On a duplicate name the text is not parsed at all. The name is also passed to load.
Mako::SkeletonData* add(const std::string& name, std::string_view text) {
    Mako::SkeletonData* data = newEntry(name);
    if (data != nullptr) {
        data->load(text, name);
    }
    return data;
}

Mako::SkeletonData* addResource(const std::string& name, const std::string& resource) {
    Mako::SkeletonData* data = newEntry(name);
    if (data != nullptr) {
        data->loadResource(resource);
    }
    return data;
}

// find is used rather than operator[], so an unknown name does not leave a null slot that names()
// would then list.
Mako::SkeletonData* get(const std::string& name) {
    const auto it = catalog().movies.find(name);
    if (it == catalog().movies.end()) {
        Mako::printLog("[SkeletonMovieCatalog] no movie \"%s\"", name.c_str());
        return nullptr;
    }
    return it->second.get();
}

// On a duplicate name addResource returns null, and applySettings then changes nothing.
void registerCharacter(const std::string& name, const std::string& resource) {
    applySettings(addResource(name, resource), kCharacterAnimations);
}

void registerAll() {
    Catalog& c = catalog();
    if (c.registeredOnce) {
        return;
    }
    // The flag is set before any registration, so a registration that fails or is refused does not
    // make a later call try again.
    c.registeredOnce = true;
    for (int i = 1; i <= kCharacterCount; ++i) {
        registerCharacter(Mako::formatString("character%d", i),
                          Mako::formatString("skeleton/character%02d_skeleton", i));
    }
    // Skins 1 and 10 have no black variant drawn: they reuse the ordinary files.
    for (int i = 1; i <= kCharacterCount; ++i) {
        // For i = 1 the result is "blackPower_character1" from "skeleton/character01_skeleton";
        // for i = 5 it is "skeleton/blackPower_character05_skeleton". A skin that reuses an
        // ordinary file gets its own data object, parsed separately.
        const bool ownFile = i != 1 && i != kCharacterCount;
        registerCharacter(Mako::formatString("blackPower_character%d", i),
                          Mako::formatString(ownFile ? "skeleton/blackPower_character%02d_skeleton"
                                                     : "skeleton/character%02d_skeleton",
                                             i));
    }
    // A name repeated in kMovies, or already added before this call, is refused with a log line,
    // and the earlier entry stays.
    for (const MovieSetting& movie : kMovies) {
        applySettings(addResource(movie.movie, movie.resource), movie.animations);
    }
    // On an empty catalogue the count is 10 + 10 + 34 = 54. Anything added earlier through add or
    // addResource is counted too.
    Mako::printLog("[SkeletonMovieCatalog] %zu movies registered", c.movies.size());
}

// The map compares strings byte by byte, so "character10" comes before "character2".
std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& entry : catalog().movies) {
        out.push_back(entry.first);
    }
    return out;
}

// Destroying the unique_ptrs deletes every movie's data, so pointers handed out earlier dangle.
// Resetting the flag lets registerAll fill the catalogue again.
void clear() {
    catalog().movies.clear();
    catalog().registeredOnce = false;
}

}  // namespace Runa::SkeletonMovieCatalog
