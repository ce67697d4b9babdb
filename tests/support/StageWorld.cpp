// The headless world of a run for tests and tools. Test and tool threads.
#include "tests/support/StageWorld.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "engine/audio/Sound.h"
#include "engine/audio/SoundChannel.h"
#include "engine/audio/SoundLoader.h"
#include "engine/core/StringUtils.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/Font.h"
#include "game/world/cast/Hero.h"
#include "game/world/entity/SkeletonMovieCatalog.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "tests/support/SkeletonFiles.h"

namespace MakoTest {
namespace {

// Every skeleton file the catalogue's table reads.
std::vector<std::string> skeletonFiles() {
    // Each entry is a bare name that the loop at the end turns into a path. For example, "coin"
    // becomes "skeleton/coin_skeleton.json".
    std::vector<std::string> files = {
        "coin",
        "can",
        "castle",
        "cone",
        "hydrant",
        "dove",
        "transformation",
        "hud",
        "pausescreen",
        "gameover",
        "specialfx",
        "special",
        "kaite",
        "bucket",
        "tentMotion",
        "parkingBike",
        "telephonebooth",
        "tentPackFruits",
        "tentPackPastel",
        "tentSplashPack",
        "interface_coverElements",
        "interface_coverLogo",
        "interface_levelselect",
        "interface_coverBackground",
        "missions",
        "shop",
        "helicopter",
        "parkbench",
        "dumpster",
        "bush",
        "boto",
        "parrot",
        "flagLogo",
        "effectsCharacter",
    };
    // Both character families are numbered 01 to 10 with two digits. For example, i = 3 adds
    // "character03" and "blackPower_character03".
    for (int i = 1; i <= 10; ++i) {
        files.push_back(Mako::formatString("character%02d", i));
        files.push_back(Mako::formatString("blackPower_character%02d", i));
    }
    for (std::string& file : files) {
        file = "skeleton/" + file + "_skeleton.json";
    }
    return files;
}

// One slot, and every animation any movie of the game plays.
std::string anyMovieText() {
    // This list is the union of the animation names, so any movie that looks one up finds it in
    // the single shared skeleton.
    static const char* const kAnimations[] = {
        "idle",           "running",       "ascending",     "descending",    "doublejump",
        "bottle",         "gliding",       "dead",          "explode",       "broken",
        "broken_idle",    "plus",          "minus",         "invincible",    "pullCoin",
        "pullCharacters", "explodeFruits", "explodePastel", "explodeSplash", "show",
        "hide",           "step0",         "step1",         "step2",         "stomp",
    };
    std::vector<std::string> animations;
    // Each animation has one timeline on the slot "part" with a single key frame at
    // kWorldAnimationFrames, so every animation lasts that many frames.
    for (const char* name : kAnimations) {
        animations.push_back(
            animation(name, kWorldAnimationFrames,
                      {timeline("part", {keyFrame(KeySpec{kWorldAnimationFrames})})}));
    }
    return skeleton({"part"}, animations);
}

// The names are laid out on a grid of 40-pixel cells, 25 to a row. Index i sits at column i % 25
// and row i / 25. For example, the 27th name (i = 26) gets x = 40 and y = 40.
std::vector<SheetFrame> worldFrames(const std::vector<std::string>& extra) {
    std::vector<std::string> names = {
        "part.png", "dust.png", "balloon_brazil.png", "kyosk.png", "botoBody.png",
        "obstacle_skate.png", "tutorialJump001.png", "tutorialJump002.png",
        // The pictures the tests' chunks name.
        "street.png", "ledge.png", "lamp.png", "ball.png", "stump.png", "boat.png"};
    for (int i = 1; i <= 6; ++i) {
        names.push_back(Mako::formatString("tent%02d.png", i));
    }
    for (int i = 1; i <= 5; ++i) {
        names.push_back(Mako::formatString("confetti%03d.png", i));
    }
    for (int i = 0; i <= 9; ++i) {
        names.push_back(Mako::formatString("digit_%d", i));
    }
    // Extra names come after the fixed ones, so the fixed frames keep the same cells whatever a
    // test adds.
    names.insert(names.end(), extra.begin(), extra.end());
    std::vector<SheetFrame> frames;
    constexpr float kCell = 40.0f;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A row of 25 cells spans 1000 pixels, which is inside the 1024-wide sheet that WorldArt
        // builds from these frames.
        const float x = static_cast<float>(i % 25) * kCell;
        const float y = static_cast<float>(i / 25) * kCell;
        frames.push_back(
            {names[i], {x, y, kCell, kCell}, {0.0f, 0.0f, kCell, kCell}, kCell, kCell});
    }
    return frames;
}

// A tenth of a second of a quiet tone, mono 16-bit at 22050 Hz.
std::string quietWave() {
    constexpr std::uint32_t kSamples = 2205;
    std::string wav;
    // The header writes numbers little-endian, as WAV requires, one byte per step from the lowest.
    // For example, add(16, 2) pushes 0x10 and then 0x00.
    auto add = [&wav](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            wav.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        }
    };
    wav += "RIFF";
    // The RIFF size counts everything after this field: 36 header bytes plus 2205 samples of 2
    // bytes, which is 4446.
    add(36 + kSamples * 2, 4);
    wav += "WAVEfmt ";
    // The next fields are the fmt chunk length 16, PCM format 1, one channel, 22050 samples a
    // second, 44100 bytes a second, 2 bytes per frame and 16 bits per sample.
    add(16, 4);
    add(1, 2);
    add(1, 2);
    add(22050, 4);
    add(22050 * 2, 4);
    add(2, 2);
    add(16, 2);
    wav += "data";
    add(kSamples * 2, 4);
    for (std::uint32_t i = 0; i < kSamples; ++i) {
        // This makes a square wave with a period of 50 samples, or 441 Hz. It holds +200 for 25
        // samples, then -200, written as 0x10000 - 200 in 16-bit two's complement.
        add((i % 50) < 25 ? 200u : 0x10000u - 200u, 2);
    }
    return wav;
}

}  // namespace

const std::vector<std::string>& worldSoundNames() {
    // The list is built once on first call and kept for the whole program. Its order is the order
    // of sounds_ and of playedSounds().
    static const std::vector<std::string> names = {
        "player_jump",
        "player_doublejump",
        "player_fall",
        "man_celebrate_01",
        "celebrate_english_man",
        "celebrate_nederlands",
        "celebrate_french_man",
        "celebrate_argentine",
        "celebrate_germany_man",
        "celebrate_italian",
        "celebrate_japanese",
        "celebrate_spanish",
        "sound_crowd_noise",
        "crowd_scream_01",
        "crowd_scream_02",
        "crowd_scream_03",
        "sound_kite",
        "sound_special_fair",
        "sound_special_helicopter",
        "sound_special_rain",
        "sound_special_glider",
        "collect_seed",
        "sound_collect_can",
        "sound_kiosk",
        "sound_phone",
        "sound_skate",
        "sound_dolphin_jump",
        "sound_collision_hydrant",
        "sound_collision_cone",
        "sound_collision_sandcastle",
        "sound_collision_ball",
        "sound_collision_skate",
        "sound_collision_birds",
        "sound_collision_phone",
        "sound_collision_bucket",
        "sound_collision_kite",
        "sound_collision_bikes",
        "sound_collision_seat",
        "sound_collision_trash",
        "sound_collision_stump",
        "sound_collision_boat",
        "sound_collision_bush",
        "sound_collision_dolphin",
        "sound_collision_macaw",
    };
    return names;
}

// sheet_ is built in the initializer list, so the "digit_" frames already exist when the font is
// made from them on the next line.
WorldArt::WorldArt(const std::vector<std::string>& extraFrames)
    : sheet_(worldFrames(extraFrames), 1024, 1024) {
    Mako::Font::create("small", Mako::framesMatching("digit_"));
    {
        std::vector<TextFile> files;
        const std::string text = anyMovieText();
        for (const std::string& name : skeletonFiles()) {
            files.push_back({name, text});
        }
        // The catalogue keeps the parsed data once the texts go.
        const TextBundle bundle(files);
        // The catalogue is cleared and then filled while the bundle is alive, because registerAll
        // reads the skeleton texts through the bundle's platform. When the scope ends, the bundle
        // restores the platform that was in place before.
        Runa::SkeletonMovieCatalog::clear();
        Runa::SkeletonMovieCatalog::registerAll();
    }
    // The sounds are read from the folder; the player's stored values are kept in memory.
    platform_ = std::make_unique<MakoTest::TestPlatform>(folder_.path() + "/");
    // previous_ is taken after the bundle has gone, so it holds the platform from before WorldArt,
    // and the destructor puts that one back.
    previous_ = Mako::platform();
    Mako::setPlatform(platform_.get());
    const std::string wave = quietWave();
    // Every sound gets the same tone, written into the folder that the test platform reads. Each
    // load is waited for before the sound is registered under "sounds/<name>.wav", so lookups
    // never see a sound that is still loading.
    for (const std::string& name : worldSoundNames()) {
        folder_.write(name + ".wav", wave);
        auto sound = std::make_unique<Mako::Sound>();
        sound->load(name + ".wav");
        Mako::waitForSoundLoad(*sound);
        Mako::registerSound("sounds/" + name + ".wav", sound.get());
        // sounds_ owns each Sound, and registerSound is given only its raw pointer.
        sounds_.emplace_back(name, std::move(sound));
    }
}

WorldArt::~WorldArt() {
    // Sound channels are cleared before the sounds they may play are destroyed on the next line.
    Mako::clearSoundChannels();
    sounds_.clear();
    Runa::SkeletonMovieCatalog::clear();
    // The glyphs are frames of the sheet, which goes next.
    Mako::Font::create("small", {});
    // The platform is restored in the body because platform_ and folder_ are destroyed after it,
    // in reverse order of declaration.
    Mako::setPlatform(previous_);
}

// This is a linear search by the short name, without the "sounds/" prefix. It returns nullptr for
// a name that was never loaded.
Mako::Sound* WorldArt::find(const std::string& name) const {
    for (const auto& [soundName, sound] : sounds_) {
        if (soundName == name) {
            return sound.get();
        }
    }
    return nullptr;
}

// An unknown name gives false rather than an error.
bool WorldArt::played(const std::string& name) const {
    const Mako::Sound* sound = find(name);
    return sound != nullptr && sound->isPlaying();
}

// The volume comes from the engine's sound registry through findSound, not from sounds_.
float WorldArt::volume(const std::string& name) const {
    return Mako::getSoundVolume(Mako::findSound(name));
}

std::vector<std::string> WorldArt::playedSounds() const {
    std::vector<std::string> names;
    for (const auto& [name, sound] : sounds_) {
        if (sound->isPlaying()) {
            names.push_back(name);
        }
    }
    return names;
}

// Only stop() is called on each sound, so a sound that is already stopped is left as it is.
void WorldArt::hush() {
    for (auto& entry : sounds_) {
        entry.second->stop();
    }
}

namespace {
// This pointer is set by WorldEnvironment::SetUp and freed in TearDown. It is null outside that
// span.
WorldArt* programArt = nullptr;
// The game's own mission list.
std::string missionList;
}  // namespace

void WorldEnvironment::SetUp() {
    programArt = new WorldArt;
    // If the file does not open, the stream reads nothing and missionList stays empty.
    std::ifstream file(MAKO_SOURCE_DIR "/data/default/achievements.json");
    missionList.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WorldEnvironment::TearDown() {
    // Missions are cleared before the art goes, while the world it belongs to is still installed.
    Runa::MissionManager::clear();
    delete programArt;
    programArt = nullptr;
}

testing::Environment* worldEnvironment() {
    // Because this is a function-local static, the environment is added only once however many
    // test files call this. GoogleTest owns and deletes it.
    static testing::Environment* const environment =
        testing::AddGlobalTestEnvironment(new WorldEnvironment);
    return environment;
}

// This dereferences without a check, so the caller must be between the environment's SetUp and
// TearDown.
WorldArt& worldArt() {
    return *programArt;
}

void WorldTest::SetUp() {
    worldArt().hush();
    // Stats are cleared first, because setTutorialDone on the next line would otherwise be wiped
    // out.
    Runa::PlayerStats::clear();
    Runa::PlayerStats::setTutorialDone();
    // Read again for every test: other tests of a program may read lists of their own.
    Runa::MissionManager::parse(missionList);
    // resetAll runs after parse so that it acts on the list just read.
    Runa::MissionManager::resetAll();
    Runa::runSpeed = 6.0f;
    Runa::setCurrentHero(nullptr);
    // The seams are pinned last, after the resets above, and are released first in TearDown.
    seams = std::make_unique<PinnedSeams>(1);
}

void WorldTest::TearDown() {
    seams.reset();
    Runa::PlayerStats::clear();
}

// The listener is registered for the whole life of the object and removed in the destructor,
// before it is destroyed.
PostedNotifications::PostedNotifications() {
    Mako::NotificationCenter::addListener(this);
}

PostedNotifications::~PostedNotifications() {
    Mako::NotificationCenter::removeListener(this);
}

// Only the name and the object pointer are kept. posts holds them in the order they arrived.
void PostedNotifications::onNotification(Mako::Notification notification) {
    posts.emplace_back(notification.name, notification.object);
}

// This is a linear count over every post. A name never posted gives 0.
int PostedNotifications::count(const std::string& name) const {
    return static_cast<int>(std::count_if(
        posts.begin(), posts.end(), [&name](const auto& post) { return post.first == name; }));
}

// The JSON is assembled by hand. The canvas height is fixed at 540 and there is a single layer.
// For example, width 800 with one default ChunkThing produces
// {"canvas":{"width":800,"height":540},"layers":[{"entities":[{"bounds":{"x":0,"y":0,"w":10,"h":10},...}]}]}.
std::string chunkText(int width, const std::vector<ChunkThing>& things) {
    auto n = [](int v) { return std::to_string(v); };
    std::string entities;
    for (const ChunkThing& t : things) {
        // A comma goes before every entity except the first, so an empty list gives "entities":[].
        if (!entities.empty()) {
            entities += ",";
        }
        entities += R"({"bounds":{"x":)" + n(t.x) + R"(,"y":)" + n(t.y) + R"(,"w":)" + n(t.w) +
                    R"(,"h":)" + n(t.h) + R"(},"offset":{"x":)" + n(t.offsetX) + R"(,"y":)" +
                    n(t.offsetY) + R"(},"type":)" + n(t.type) + R"(,"zIndex":)" + n(t.zIndex) +
                    R"(,"name":")" + t.name + R"(","tag":)" + n(t.tag) + "}";
    }
    return R"({"canvas":{"width":)" + n(width) + R"(,"height":540},"layers":[{"entities":[)" +
           entities + "]}]}";
}

std::string streetChunk(int width, int streetY, const std::vector<ChunkThing>& things) {
    // The street comes first, with tag 1, 100 high and spanning the whole width. The test's things
    // follow in their given order.
    std::vector<ChunkThing> all = {
        {.tag = 1, .x = 0, .y = streetY, .w = width, .h = 100, .name = "street.png"}};
    all.insert(all.end(), things.begin(), things.end());
    return chunkText(width, all);
}

Runa::LevelDef levelOf(int id, std::vector<std::string> easy, std::vector<std::string> medium,
                       std::vector<std::string> hard, std::vector<std::string> special,
                       std::vector<std::string> can, std::vector<std::string> bottle) {
    Runa::LevelDef def;
    def.id = id;
    def.easy = std::move(easy);
    def.medium = std::move(medium);
    def.hard = std::move(hard);
    def.special = std::move(special);
    def.can = std::move(can);
    def.bottle = std::move(bottle);
    return def;
}

Runa::LevelDef numberedCity(int id, int easy, int medium, int hard, int special, int can,
                            int bottle) {
    // The names come from the role and the index. For example, numberedCity(2, 2, 1, 0, 0, 0, 0)
    // yields easy_0, easy_1 and medium_0, and leaves the other lists empty.
    auto names = [](const std::string& role, int count) {
        std::vector<std::string> list;
        for (int i = 0; i < count; ++i) {
            list.push_back(role + "_" + std::to_string(i));
        }
        return list;
    };
    return levelOf(id, names("easy", easy), names("medium", medium), names("hard", hard),
                   names("special", special), names("can", can), names("bottle", bottle));
}

std::vector<TextFile> chunkFiles(const Runa::LevelDef& def,
                                 const std::map<std::string, std::optional<std::string>>& texts,
                                 const std::string& otherwise) {
    std::vector<TextFile> files;
    // Lists are visited in the order easy, medium, hard, special, can, bottle. A name that appears
    // twice gives two files.
    for (const auto* list :
         {&def.easy, &def.medium, &def.hard, &def.special, &def.can, &def.bottle}) {
        for (const std::string& name : *list) {
            const auto it = texts.find(name);
            // There are three cases. An absent name gets `otherwise`, a name mapped to text gets
            // that text, and a name mapped to nullopt adds no file.
            if (it == texts.end()) {
                files.push_back({name + ".json", otherwise});
            } else if (it->second) {
                files.push_back({name + ".json", *it->second});
            }
        }
    }
    return files;
}

}  // namespace MakoTest
