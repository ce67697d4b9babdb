// The shared pieces of the props' tests. Test thread only.
#include "tests/world/props/PropFixtures.h"

#include <chrono>
#include <cstring>

#include "engine/anim/SkeletonMovie.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundChannel.h"
#include "engine/audio/SoundLoader.h"
#include "engine/core/FrameClock.h"
#include "engine/math/MathUtils.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/Font.h"
#include "game/world/entity/SkeletonMovieCatalog.h"
#include "tests/support/SkeletonFiles.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/TextBundle.h"

namespace PropTest {
namespace {

// One test skeleton: the resource name it is stored under, its slot names and the animations it
// has.
struct TestMovie {
    const char* resource;
    std::vector<std::string> slots;
    std::vector<std::string> animations;
};

// Built once, on the first call, and shared by the pictures, the texts and the catalogue's
// registration, so the slot pictures always match the movies' slots.
const std::vector<TestMovie>& testMovies() {
    static const std::vector<TestMovie> movies = {
        {"coin_skeleton", {"coinFace"}, {"idle", "explode"}},
        {"can_skeleton", {"canBody"}, {"idle", "explode"}},
        {"castle_skeleton", {"castleSand"}, {"idle", "broken"}},
        {"cone_skeleton", {"coneBody"}, {"idle", "broken"}},
        {"hydrant_skeleton", {"hydrantBody"}, {"idle", "broken", "broken_idle"}},
        {"dove_skeleton", {"doveWing"}, {"idle", "dead"}},
        {"kaite_skeleton", {"kiteSail"}, {"idle", "broken"}},
        {"bucket_skeleton", {"bucketBody"}, {"idle", "broken"}},
        {"tentMotion_skeleton", {"tentCloth", "tentPole"}, {"idle", "broken"}},
        {"parkingBike_skeleton", {"bikeFrame"}, {"idle", "broken"}},
        {"telephonebooth_skeleton", {"boothBody"}, {"idle", "broken"}},
        {"tentPackFruits_skeleton", {"fruitsPack"}, {"explodeFruits"}},
        {"tentPackPastel_skeleton", {"pastelPack"}, {"explodePastel"}},
        {"tentSplashPack_skeleton", {"splashDrop"}, {"explodeSplash"}},
        {"parkbench_skeleton", {"benchSeat"}, {"idle", "broken"}},
        {"dumpster_skeleton", {"dumpsterBody"}, {"idle", "broken"}},
        {"bush_skeleton", {"bushLeaves"}, {"idle", "broken"}},
        {"boto_skeleton", {"botoSplash"}, {"idle"}},
        {"parrot_skeleton", {"parrotWing"}, {"idle", "dead"}},
    };
    return movies;
}

// Each animation gets one timeline per slot, each with a single key frame lasting
// kAnimationFrames; "tentMotion_skeleton", for example, gets two animations of two timelines each.
std::string movieText(const TestMovie& movie) {
    std::vector<std::string> animations;
    for (const std::string& name : movie.animations) {
        std::vector<std::string> timelines;
        for (const std::string& slot : movie.slots) {
            timelines.push_back(
                MakoTest::timeline(slot, {MakoTest::keyFrame({.duration = kAnimationFrames})}));
        }
        animations.push_back(MakoTest::animation(name, kAnimationFrames, timelines));
    }
    return MakoTest::skeleton(movie.slots, animations);
}

// The frame's sheet rectangle sits on the row at y 100 from the given x, and its untrimmed size
// equals its drawn size.
MakoTest::SheetFrame picture(const std::string& name, float x, float w, float h) {
    return {name, {x, 100.0f, w, h}, {0.0f, 0.0f, w, h}, w, h};
}

// Each slot's picture is named "<slot>.png". The fixed pictures follow along x with no overlap
// between them: kiosk_sp 0 to 120, kyosk 120 to 220, and so on to boat 430 to 460, the tents from
// 470, and the digits from 540.
std::vector<MakoTest::SheetFrame> propPictures() {
    std::vector<std::string> slotImages;
    for (const TestMovie& movie : testMovies()) {
        for (const std::string& slot : movie.slots) {
            slotImages.push_back(slot + ".png");
        }
    }
    std::vector<MakoTest::SheetFrame> frames = MakoTest::slotPictures(slotImages);
    frames.push_back(picture("kiosk_sp.png", 0.0f, 120.0f, 200.0f));
    frames.push_back(picture("kyosk.png", 120.0f, 100.0f, 180.0f));
    frames.push_back(picture("balloon_brazil.png", 220.0f, 60.0f, 60.0f));
    frames.push_back(picture("botoBody.png", 280.0f, 80.0f, 40.0f));
    frames.push_back(picture("obstacle_skate.png", 360.0f, 40.0f, 10.0f));
    frames.push_back(picture("stump.png", 400.0f, 30.0f, 30.0f));
    frames.push_back(picture("boat.png", 430.0f, 30.0f, 30.0f));
    for (int i = 1; i <= 6; ++i) {
        // i from 1 to 6 gives "tent01.png" to "tent06.png", at x 470 to 520.
        frames.push_back(picture("tent0" + std::to_string(i) + ".png", 460.0f + 10.0f * i, 10, 10));
    }
    for (int i = 0; i <= 9; ++i) {
        // "digit_0" to "digit_9", the names the "small" font collects by their prefix.
        frames.push_back(picture("digit_" + std::to_string(i), 540.0f + 8.0f * i, 8.0f, 10.0f));
    }
    return frames;
}

}  // namespace

// The sheet is built in the initialiser, so its frames are registered before the font looks them
// up by name.
PropArt::PropArt() : sheet_(propPictures(), 1024, 512) {
    Mako::Font::create("small", Mako::framesMatching("digit_"));
    std::vector<MakoTest::TextFile> files;
    for (const TestMovie& movie : testMovies()) {
        files.push_back({std::string("skeleton/") + movie.resource + ".json", movieText(movie)});
    }
    // The texts are read while the bundle lives; the catalogue keeps the parsed data.
    MakoTest::TextBundle bundle(files);
    // Must run while the bundle above is still alive, since the catalogue reads the
    // "skeleton/<resource>.json" texts from it.
    Runa::SkeletonMovieCatalog::registerAll();
}

PropArt::~PropArt() {
    Runa::SkeletonMovieCatalog::clear();
    // The font's glyphs are frames of the sheet, which goes next: no later test may draw with them.
    Mako::Font::create("small", {});
}

namespace {

// A tenth of a second of a quiet tone, mono 16-bit at 22050 Hz.
std::string shortWave() {
    // 2205 samples at 22050 Hz is 0.1 s; at 2 bytes per sample the data is 4410 bytes.
    constexpr std::uint32_t kSamples = 2205;
    constexpr std::uint32_t kDataSize = kSamples * 2;
    std::string wav;
    // Appends v as four little-endian bytes, low byte first, as the WAV format stores its fields.
    auto add32 = [&wav](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            wav.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        }
    };
    auto add16 = [&wav](std::uint16_t v) {
        wav.push_back(static_cast<char>(v & 0xff));
        wav.push_back(static_cast<char>(v >> 8));
    };
    wav += "RIFF";
    // The RIFF size counts everything after this field: 36 header bytes and the data, 4446 in all.
    add32(36 + kDataSize);
    wav += "WAVEfmt ";
    // The fmt chunk holds 16 bytes: format 1 (PCM), 1 channel, the sample rate, the byte rate
    // (22050 * 2), the block alignment (2) and 16 bits per sample.
    add32(16);
    add16(1);
    add16(1);
    add32(22050);
    add32(22050 * 2);
    add16(2);
    add16(16);
    wav += "data";
    add32(kDataSize);
    for (std::uint32_t i = 0; i < kSamples; ++i) {
        // A square wave 50 samples long (441 Hz at 22050 Hz). -1000 becomes its two's-complement
        // 16-bit pattern through the unsigned cast.
        add16(static_cast<std::uint16_t>((i % 50) < 25 ? 1000 : -1000));
    }
    return wav;
}

}  // namespace

PropSounds::PropSounds(const std::vector<std::string>& names) {
    // The sounds are loaded through a test platform rooted at the temporary folder, so a name like
    // "sound_phone.wav" resolves to the file written there. The previous platform is put back once
    // all are loaded.
    MakoTest::TestPlatform files(folder_.path() + "/");
    Mako::IPlatform* previous = Mako::platform();
    Mako::setPlatform(&files);
    const std::string wave = shortWave();
    for (const std::string& name : names) {
        folder_.write(name + ".wav", wave);
        auto sound = std::make_unique<Mako::Sound>();
        sound->load(name + ".wav");
        // Each sound is fully loaded before it is registered.
        Mako::waitForSoundLoad(*sound);
        // Registered under "<name>.wav". The Sound stays owned by sounds_, so it lives exactly as
        // long as this object.
        Mako::registerSound(name + ".wav", sound.get());
        sounds_.emplace_back(name, std::move(sound));
    }
    Mako::setPlatform(previous);
}

PropSounds::~PropSounds() {
    // The channels are cleared before the sounds they were registered with are destroyed.
    Mako::clearSoundChannels();
    sounds_.clear();
}

// Linear search returning the first entry with that name, or nullptr; played() and looping()
// therefore answer false for a name that was never loaded.
Mako::Sound* PropSounds::find(const std::string& name) const {
    for (const auto& [soundName, sound] : sounds_) {
        if (soundName == name) {
            return sound.get();
        }
    }
    return nullptr;
}

bool PropSounds::played(const std::string& name) const {
    const Mako::Sound* sound = find(name);
    return sound != nullptr && sound->isPlaying();
}

bool PropSounds::looping(const std::string& name) const {
    const Mako::Sound* sound = find(name);
    return sound != nullptr && sound->isLooping();
}

void PropSounds::hush() {
    for (auto& entry : sounds_) {
        entry.second->stop();
    }
}

namespace {
// A fixed time point one hour after the steady clock's epoch, so every pinned reading is the same
// on every run.
const std::chrono::steady_clock::time_point kClockBase{std::chrono::hours(1)};
}  // namespace

PinnedClock::PinnedClock() {
    set(0.0);
}

PinnedClock::~PinnedClock() {
    Mako::setFrameClockSource(nullptr);
    Mako::resetFrameClock();
}

// Each call starts from a reset, so the total is set to seconds, not added to. For set(2.5), the
// second source reads kClockBase plus 3.5 s, and -1 + 3.5 gives 2.5.
void PinnedClock::set(double seconds) {
    // The first tick starts the clock at -1; the second adds the time since.
    Mako::resetFrameClock();
    Mako::setFrameClockSource([] { return kClockBase; });
    Mako::tickTimers();
    const auto later = kClockBase + std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::duration<double>(seconds + 1.0));
    Mako::setFrameClockSource([later] { return later; });
    Mako::tickTimers();
}

// The queue is shared by this object and the generator lambda, so it outlives neither. The seeding
// function ignores its seed.
PinnedRandom::PinnedRandom(std::vector<double> draws)
    : draws_(std::make_shared<std::vector<double>>(std::move(draws))) {
    Mako::MathUtils::resetReseedCounter();
    std::shared_ptr<std::vector<double>> left = draws_;
    Mako::MathUtils::setGenerator([](std::uint32_t) {},
                                  [left]() -> std::int32_t {
                                      // Once the given draws run out, every later draw is 0.
                                      if (left->empty()) {
                                          return 0;
                                      }
                                      const double next = left->front();
                                      left->erase(left->begin());
                                      // A draw in [0, 1) is scaled by 2^31 into [0, 2^31); for
                                      // example, 0.5 gives 1073741824.
                                      return static_cast<std::int32_t>(next * 2147483648.0);
                                  });
}

PinnedRandom::~PinnedRandom() {
    Mako::MathUtils::setGenerator(nullptr, nullptr);
    Mako::MathUtils::resetReseedCounter();
}

NotificationLog::NotificationLog() {
    // The log listens from construction until destruction, so only notifications posted during its
    // lifetime are recorded.
    Mako::NotificationCenter::addListener(this);
}

NotificationLog::~NotificationLog() {
    Mako::NotificationCenter::removeListener(this);
}

void NotificationLog::onNotification(Mako::Notification notification) {
    posts.emplace_back(notification.name, notification.object);
}

// Shared by every test of a suite; both are null outside SetUpTestSuite and TearDownTestSuite.
PropArt* PropSuite::art = nullptr;
PropSounds* PropSuite::sounds = nullptr;

void PropSuite::SetUpTestSuite() {
    // The art is made before the sounds and destroyed after them. Each exists once per suite, as
    // their single-instance rule requires.
    art = new PropArt;
    sounds = new PropSounds({"sound_phone", "sound_collision_hydrant", "sound_dolphin_jump",
                             "sound_skate", "collect_seed"});
}

void PropSuite::TearDownTestSuite() {
    delete sounds;
    sounds = nullptr;
    delete art;
    art = nullptr;
}

void PropSuite::SetUp() {
    // A fatal failure here stops the test before its body, when the loopback device could not be
    // opened.
    ASSERT_TRUE(sounds->isOpen());
    // Hushing before each test makes played() report only sounds started by that test.
    sounds->hush();
}

std::unique_ptr<Runa::Entity> makeProp(int tag, const std::string& name, Mako::Rect box,
                                       float offsetX, float offsetY,
                                       std::unique_ptr<Runa::IEntityBehavior> behavior) {
    auto entity = std::make_unique<Runa::Entity>();
    // setup, then the behaviour, then reset, in the order the entity is made and placed in a
    // chunk.
    entity->setup(name, tag, box.x, box.y, box.w, box.h, offsetX, offsetY);
    entity->setBehavior(std::move(behavior));
    entity->reset();
    return entity;
}

void frame(Runa::Entity& entity) {
    // The step comes before the sprite sync, so the sprite shows the position the step produced.
    entity.step();
    entity.syncSprite();
}

std::string animationOf(const Mako::SkeletonMovie* movie) {
    // "" covers both a prop drawn as a plain picture, which has no movie, and a movie with no
    // current animation.
    if (movie == nullptr || movie->currentAnimation == nullptr) {
        return "";
    }
    return movie->currentAnimation->name;
}

}  // namespace PropTest
