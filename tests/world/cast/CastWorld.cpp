// The cast's test world: sounds on a loopback device, the movies' skeletons read through the game's
// catalogue table, and the stand-in stage. Test thread only.
#include "tests/world/cast/CastWorld.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "engine/audio/Sound.h"
#include "engine/audio/SoundChannel.h"
#include "engine/audio/SoundLoader.h"
#include "engine/core/StringUtils.h"
#include "engine/math/MathUtils.h"
#include "engine/platform/Platform.h"
#include "game/world/entity/SkeletonMovieCatalog.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "tests/support/LoopbackAudio.h"
#include "tests/support/RunningParty.h"
#include "tests/support/SkeletonFiles.h"
#include "tests/support/StageWorld.h"
#include "tests/support/TextBundle.h"

namespace RunaTest {
namespace {

using Runa::Hero;

// A tenth of a second of silence as a mono 16-bit wave file: the tests read what was asked of a
// sound (playing, looping, gain, pitch), not what it sounds like.
std::vector<std::uint8_t> silentWave() {
    // 2205 samples at 22050 a second make a tenth of a second; at two bytes a sample that is 4410
    // data bytes.
    const std::uint32_t dataBytes = 2205 * 2;
    std::vector<std::uint8_t> bytes;
    // Appends a four-letter chunk tag as it stands, with no terminator.
    auto text = [&](const char* four) { bytes.insert(bytes.end(), four, four + 4); };
    // Writes `value` little-endian in `size` bytes, low byte first: 16 in four bytes gives 16, 0,
    // 0, 0.
    auto number = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    };
    text("RIFF");
    // The RIFF size counts what follows this field: "WAVE" (4), the fmt chunk (8 + 16) and the
    // data chunk's header (8) make 36, plus the samples.
    number(36 + dataBytes, 4);
    text("WAVE");
    text("fmt ");
    number(16, 4);
    number(1, 2);      // integer PCM
    number(1, 2);      // mono
    number(22050, 4);  // samples a second
    number(44100, 4);  // bytes a second
    // Block align: one 16-bit channel makes two bytes a frame, which is also why bytes a second is
    // twice the sample rate.
    number(2, 2);
    number(16, 2);
    text("data");
    number(dataBytes, 4);
    // Zero samples are silence in 16-bit PCM.
    bytes.resize(bytes.size() + dataBytes, 0);
    return bytes;
}

// Files are the silent wave whatever their name; stored strings are kept in memory.
class SoundPlatform : public Mako::IPlatform {
  public:
    std::string readTextFile(const std::string&) override { return {}; }
    std::vector<std::uint8_t> readBinaryFile(const std::string&) override { return wave_; }
    bool fileExists(const std::string&) override { return false; }
    // Stored values live in the map for as long as the platform does, so what the game saves can
    // be loaded back within the program.
    void keyValueSave(const std::string& key, const std::string& value) override {
        values_[key] = value;
    }
    std::string keyValueLoad(const std::string& key) override {
        const auto it = values_.find(key);
        // A key never saved loads as the empty string.
        return it != values_.end() ? it->second : std::string();
    }
    void enableTextureContext() override {}
    void disableTextureContext() override {}

  private:
    // Built once per platform; readBinaryFile returns a copy of it for each read.
    const std::vector<std::uint8_t> wave_ = silentWave();
    std::map<std::string, std::string> values_;
};

// A skeleton of one slot whose animations last `frames` frames each.
std::string movieText(const std::vector<std::string>& animations, int frames) {
    std::vector<std::string> list;
    for (const std::string& name : animations) {
        list.push_back(MakoTest::animation(
            name, frames,
            {MakoTest::timeline("part", {MakoTest::keyFrame(MakoTest::KeySpec{frames})})}));
    }
    return MakoTest::skeleton({"part"}, list);
}

// The files the catalogue's table reads for the heroes' movies.
std::vector<MakoTest::TextFile> movieFiles() {
    const std::string character = movieText(
        {"idle", "running", "ascending", "descending", "doublejump", "bottle", "gliding", "dead"},
        4);
    std::vector<MakoTest::TextFile> files;
    // "%02d" gives character01 to character10, and the same numbers for the black-skin files.
    for (int i = 1; i <= 10; ++i) {
        files.push_back({Mako::formatString("skeleton/character%02d_skeleton.json", i), character});
        files.push_back(
            {Mako::formatString("skeleton/blackPower_character%02d_skeleton.json", i), character});
    }
    // The celebration lasts kCelebrationFrames, the number the look tests use to time "idle".
    files.push_back({"skeleton/transformation_skeleton.json",
                     movieText({"idle", "explode"}, kCelebrationFrames)});
    files.push_back(
        {"skeleton/specialfx_skeleton.json", movieText({"plus", "minus"}, kEffectFrames)});
    files.push_back({"skeleton/effectsCharacter_skeleton.json",
                     movieText({"invincible", "pullCoin", "pullCharacters"}, 6)});
    files.push_back({"skeleton/helicopter_skeleton.json", movieText({"idle"}, 6)});
    return files;
}

// Made once for the test program and kept to its end; the sounds go before the device.
class CastEnvironment : public testing::Environment {
  public:
    void SetUp() override {
        // Set first: the sounds below read their files through this platform.
        Mako::setPlatform(&platform_);
        // On failure ASSERT_TRUE returns from SetUp, so no sound is loaded or registered.
        ASSERT_TRUE(audio_.isOpen());
        // Every sound of a run: the heroes' and the party's among them.
        for (const std::string& name : MakoTest::worldSoundNames()) {
            auto loaded = std::make_unique<Mako::Sound>();
            loaded->load(name + ".wav");
            // Each load is waited for before its sound is registered; sounds_ owns it, so the
            // registered pointer stays valid until TearDown.
            Mako::waitForSoundLoad(*loaded);
            Mako::registerSound("sounds/" + name + ".wav", loaded.get());
            sounds_.push_back(std::move(loaded));
        }
        {
            // The bundle puts its own platform in while it lives; the catalogue is cleared and
            // filled inside this scope, while the movie texts are loaded.
            const MakoTest::TextBundle bundle(movieFiles());
            Runa::SkeletonMovieCatalog::clear();
            Runa::SkeletonMovieCatalog::registerAll();
        }
        Mako::setPlatform(&platform_);
        // The two raw strings join into one JSON list: two missions, each with a target of 3.
        Runa::MissionManager::parse(R"([{"id":"party_women_1","desc":"women","target":3},)"
                                    R"({"id":"party_men_1","desc":"men","target":3}])");
    }
    // The catalogue and missions are cleared, then the channels, then the sounds themselves; the
    // platform is unset last.
    void TearDown() override {
        Runa::MissionManager::clear();
        Runa::SkeletonMovieCatalog::clear();
        Mako::clearSoundChannels();
        sounds_.clear();
        Mako::setPlatform(nullptr);
    }

    // Stops every sound, so a test's playing checks see only what that test asked.
    void stopAll() {
        for (const auto& each : sounds_) {
            each->stop();
        }
    }

  private:
    SoundPlatform platform_;
    MakoTest::LoopbackAudio audio_;
    std::vector<std::unique_ptr<Mako::Sound>> sounds_;
};

// gtest takes ownership of the environment; the pointer is kept so CastTest can call stopAll.
CastEnvironment* const environment =
    static_cast<CastEnvironment*>(testing::AddGlobalTestEnvironment(new CastEnvironment));

// A small generator of our own: the same draws in every run of a test.
std::uint32_t drawState = 1;

}  // namespace

Mako::Sound& sound(const std::string& name) {
    // Looks the name up among the registered sounds and returns the Sound it points at.
    return *Mako::findSound(name)->sound;
}

void CastTest::SetUp() {
    environment->stopAll();
    Runa::PlayerStats::clear();
    Runa::PlayerStats::setTutorialDone();
    Runa::MissionManager::resetAll();
    Runa::runSpeed = 6.0f;
    Runa::setCurrentHero(nullptr);
    // The seed goes back to 1, so each test sees the same draws.
    drawState = 1;
    // Seeding is ignored; each draw is one multiply-add step modulo 2^32, halved so it fits a
    // non-negative int32. From 1 the state becomes 1103527590 and the draw 551763795.
    Mako::MathUtils::setGenerator([](std::uint32_t) {},
                                  [] {
                                      drawState = drawState * 1103515245u + 12345u;
                                      return static_cast<std::int32_t>(drawState >> 1);
                                  });
}

void CastTest::TearDown() {
    Mako::MathUtils::setGenerator({}, {});
    Runa::PlayerStats::clear();
}

TestRun::TestRun(bool withStreetUnder) : withStreet(withStreetUnder) {
    // A platform from x -1e6, 2e6 wide and 100 deep, its top at kGroundY: no run leaves it.
    street.setup("street", Runa::EntityTag::Platform, -1.0e6f, kGroundY, 2.0e6f, 100.0f, 0.0f,
                 0.0f);
    // Removed again in the destructor, so the notification centre never calls a run that has gone.
    Mako::NotificationCenter::addListener(this);
    party.reset();
}

TestRun::~TestRun() {
    Mako::NotificationCenter::removeListener(this);
}

void TestRun::start() {
    party.start();
    // The player's hero reports its leaving, dying and joining to this run.
    party.playerHero()->listener = this;
    running = true;
    stand(party.playerHero(), 0.0f);
}

void TestRun::frame() {
    if (paused) {
        return;
    }
    // The party moves first, then landings settle anyone that fell onto the street.
    party.update();
    if (!withStreet) {
        return;
    }
    // Without a street nothing is landed, so heroes keep falling or flying.
    MakoTest::landOnStreet(party, street);
}

void TestRun::frames(int count) {
    for (int i = 0; i < count; ++i) {
        frame();
    }
}

Hero* TestRun::addFan(int character, float x) {
    // The fan is made at x above the street; stand then lands it on the street's top.
    Hero* fan = party.addFan(character, x, kGroundY - 142.0f);
    fan->listener = this;
    stand(fan, x);
    return fan;
}

void TestRun::stand(Hero* hero, float x) {
    Runa::Entity& body = *hero->entity();
    body.box.x = x;
    // landOn sets the height; the sprite is synced after it, so it shows the final box.
    hero->landOn(street);
    body.syncSprite();
}

void TestRun::restart() {
    // running goes false first: a hero leaving while the special ends or the party resets then
    // empties the party without a game over.
    running = false;
    party.endSpecial();
    party.reset();
}

void TestRun::gameOver() {
    party.endSpecial();
    running = false;
    // Unhooked, so the player's hero reports nothing more to this run.
    party.playerHero()->listener = nullptr;
    party.stopSounds();
    events.push_back("gameOver");
}

void TestRun::onHeroLeft(Hero* hero) {
    events.push_back("left");
    party.remove(hero);
    hero->listener = nullptr;
    // An empty party ends the run only while it is running; a restart empties it silently.
    if (party.members().empty()) {
        if (running) {
            gameOver();
        }
    } else if (hero == Runa::currentHero()) {
        Runa::setCurrentHero(party.members().front());
    }
}

void TestRun::onHeroDied(Hero*) {
    events.push_back("died");
}

void TestRun::onHeroJoined(Hero*, Hero* fan) {
    events.push_back("joined");
    // The joiner is a new hero added at the waiting fan's box; the fan's own entity stays with
    // whoever made it.
    Hero* joined = party.addFan(fan->character, fan->entity()->box.x, fan->entity()->box.y);
    joined->listener = this;
    joined->join();
}

void TestRun::onNotification(Mako::Notification notification) {
    events.push_back(notification.name);
    if (notification.name == "pauseTutorial") {
        // While paused, frame returns at once, so nothing moves.
        paused = true;
    } else if (notification.name == "resumeTutorial") {
        paused = false;
    } else if (notification.name == "liberateIndianHero") {
        // The rain's runner: 100 ahead of the front runner, leading, never counted.
        const Runa::Entity& front = *Runa::currentHero()->entity();
        // Character 10, its x 100 past the front runner's centre, at the front runner's height.
        Hero* runner = party.addFan(10, front.box.x + front.box.w * 0.5f + 100.0f, front.box.y);
        runner->listener = this;
        runner->join();
        runner->makeLeader();
        runner->counted = false;
    }
}

}  // namespace RunaTest
