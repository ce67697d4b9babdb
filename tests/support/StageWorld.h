// What a run of the game needs to play headless in tests and tools: every movie of the catalogue as
// a small skeleton, the pictures and sounds the run looks up, the random and clock seams pinned,
// and level chunks written as text. Test and tool threads.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/NotificationCenter.h"
#include "game/world/city/LevelDef.h"
#include "tests/support/LabelName.h"
#include "tests/support/LoopbackAudio.h"
#include "tests/support/PinnedSeams.h"
#include "tests/support/SpriteSheetText.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/TextBundle.h"

namespace Mako {
class IPlatform;
class Sound;
class SkeletonMovie;
}  // namespace Mako

namespace MakoTest {

// Every animation of the small movies lasts this many frames before its speed.
inline constexpr int kWorldAnimationFrames = 4;

// Every sound a run plays: the party's, the things', the collision rules'.
const std::vector<std::string>& worldSoundNames();

// Every movie of the game's catalogue, registered through the catalogue's own table (so with the
// game's speeds and loop modes) from one small skeleton of one slot that has every animation any
// movie plays; the pictures the run looks up by name (the slot's, the heroes' dust and confetti,
// the kiosk, balloon, tents, dolphin and skateboard pictures, and `extraFrames`), sized only (no
// GL); the "small" font's digits; and every sound of worldSoundNames as a short quiet tone on a
// loopback device. Everything goes again with it; make one at a time, kept for a whole program.
class WorldArt {
  public:
    explicit WorldArt(const std::vector<std::string>& extraFrames = {});
    ~WorldArt();
    WorldArt(const WorldArt&) = delete;
    WorldArt& operator=(const WorldArt&) = delete;

    bool soundOpen() const { return audio_.isOpen(); }
    // The sound was started and not stopped since the last hush (one that ended by itself stays
    // marked as playing); the volume it was last given.
    bool played(const std::string& name) const;
    float volume(const std::string& name) const;
    // The names of the sounds played since the last hush, in the list's order.
    std::vector<std::string> playedSounds() const;
    // Stops every sound, so the next played() tells of a new start.
    void hush();

  private:
    Mako::Sound* find(const std::string& name) const;

    RegisteredSheet sheet_;
    LoopbackAudio audio_;
    TempDir folder_;
    std::unique_ptr<MakoTest::TestPlatform> platform_;
    Mako::IPlatform* previous_ = nullptr;
    std::vector<std::pair<std::string, std::unique_ptr<Mako::Sound>>> sounds_;
};

// A test program's world: one WorldArt for the whole program and the game's own mission list
// read. Every test file of a program that needs it asks for it at start-up
// (`const auto* world = MakoTest::worldEnvironment();`); it is registered with GoogleTest once.
class WorldEnvironment : public testing::Environment {
  public:
    void SetUp() override;
    void TearDown() override;
};
testing::Environment* worldEnvironment();
// The program's WorldArt; only while the world environment is set up.
WorldArt& worldArt();

// A test of the run: sounds hushed, no shop item, the tutorial done, every mission at 0, run speed
// 6, no front runner, and the seams pinned (seed 1).
class WorldTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<PinnedSeams> seams;
};

// Every notification posted while it lives, by name and object, in order.
class PostedNotifications : public Mako::INotificationListener {
  public:
    PostedNotifications();
    virtual ~PostedNotifications();
    void onNotification(Mako::Notification notification) override;
    // How many were posted under `name`.
    int count(const std::string& name) const;

    std::vector<std::pair<std::string, void*>> posts;
};

// One entity of a level chunk written by a test.
struct ChunkThing {
    int tag = 0;
    int x = 0;
    int y = 0;
    int w = 10;
    int h = 10;
    std::string name{};
    int type = 0;
    int zIndex = 0;
    int offsetX = 0;
    int offsetY = 0;
};

// The level file of a chunk `width` long with `things` in order (one layer).
std::string chunkText(int width, const std::vector<ChunkThing>& things);
// A street (a platform, zIndex 0) across the whole chunk, its top at y, then `things`.
std::string streetChunk(int width, int streetY, const std::vector<ChunkThing>& things = {});

// A level definition whose lists name chunks of a bundle; `id` is the city.
Runa::LevelDef levelOf(int id, std::vector<std::string> easy, std::vector<std::string> medium,
                       std::vector<std::string> hard, std::vector<std::string> special,
                       std::vector<std::string> can, std::vector<std::string> bottle);
// A city `id` whose chunks are named by their list and place: "easy_0", "easy_1", ... "medium_0",
// ... "special_0", ... "can_0", ... "bottle_0", ...
Runa::LevelDef numberedCity(int id, int easy, int medium, int hard, int special, int can,
                            int bottle);
// The level files of every chunk `def` names, for a TextBundle: the text `texts` gives for a name
// (an unset one: the file is missing from the bundle), else `otherwise`.
std::vector<TextFile> chunkFiles(const Runa::LevelDef& def,
                                 const std::map<std::string, std::optional<std::string>>& texts,
                                 const std::string& otherwise);

}  // namespace MakoTest
