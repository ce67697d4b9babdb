// What the tests of the street's things share: the props' movies and pictures registered without
// GL, their sounds on a loopback device, a pinned frame clock and random source, and recorders
// for notifications and the events a character receives. Test thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/NotificationCenter.h"
#include "game/world/entity/Entity.h"
#include "game/world/entity/IEntityBehavior.h"
#include "tests/support/LoopbackAudio.h"
#include "tests/support/SpriteSheetText.h"
#include "tests/support/TempDir.h"

namespace Mako {
class Sound;
class SkeletonMovie;
}  // namespace Mako

namespace PropTest {

// Every animation of the props' test movies lasts this many frames (before its speed).
inline constexpr int kAnimationFrames = 4;

// Pictures of fixed sizes the props take by name ("kiosk_sp.png" 120 x 200, "kyosk.png" 100 x
// 180, "balloon_brazil.png" 60 x 60, "botoBody.png" 80 x 40, "obstacle_skate.png" 40 x 10,
// "stump.png" and "boat.png" 30 x 30, "tent01.png" ... "tent06.png" 10 x 10, the "small" font's
// digits), the slot pictures of the test movies, and every movie the props play registered
// through the game's catalogue (so with the game's speeds and loop modes). Each movie has one slot
// ("tentMotion" two) and the animations the props play, each kAnimationFrames long. The sprite
// frames and the catalogue are emptied again when this goes, and the "small" font left without
// glyphs; create one at a time.
class PropArt {
  public:
    PropArt();
    ~PropArt();

  private:
    MakoTest::RegisteredSheet sheet_;
};

// The props' sounds as real sounds on a loopback device, each registered as a named channel
// "<name>.wav". Channels are dropped when this goes; create one at a time.
class PropSounds {
  public:
    explicit PropSounds(const std::vector<std::string>& names);
    ~PropSounds();

    bool isOpen() const { return audio_.isOpen(); }
    // The sound was started and not stopped since the last hush (a sound that ends by itself
    // stays marked as playing).
    bool played(const std::string& name) const;
    bool looping(const std::string& name) const;
    // Stops every sound, so the next played() tells of a new start.
    void hush();

  private:
    Mako::Sound* find(const std::string& name) const;

    MakoTest::LoopbackAudio audio_;
    MakoTest::TempDir folder_;
    std::vector<std::pair<std::string, std::unique_ptr<Mako::Sound>>> sounds_;
};

// The frame clock's total seconds, set exactly; the clock's own source comes back when this goes.
class PinnedClock {
  public:
    PinnedClock();
    ~PinnedClock();
    void set(double seconds);
};

// The random source drawing the given values of [0, 1) in turn (then 0); the standard generator
// comes back when this goes.
class PinnedRandom {
  public:
    explicit PinnedRandom(std::vector<double> draws);
    ~PinnedRandom();

  private:
    std::shared_ptr<std::vector<double>> draws_;
};

// Every notification posted while this lives, by name and object.
class NotificationLog : public Mako::INotificationListener {
  public:
    NotificationLog();
    virtual ~NotificationLog();
    void onNotification(Mako::Notification notification) override;

    std::vector<std::pair<std::string, void*>> posts;
};

// A character's entity in miniature: remembers the events it hears and who sent them.
class EventLog : public Runa::IEntityBehavior {
  public:
    explicit EventLog(std::vector<std::pair<Runa::EntityEvent, Runa::Entity*>>& events)
        : events_(events) {}
    void onEvent(Runa::EntityEvent event, Runa::Entity* other) override {
        events_.emplace_back(event, other);
    }

  private:
    std::vector<std::pair<Runa::EntityEvent, Runa::Entity*>>& events_;
};

// A suite of props' tests: the props' art and every sound the props play, made once for the
// suite, and every sound hushed before each test.
class PropSuite : public testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static PropArt* art;
    static PropSounds* sounds;
};

// An entity set up as a level chunk sets it up, with `behavior` attached, then reset as a chunk's
// placement resets it.
std::unique_ptr<Runa::Entity> makeProp(int tag, const std::string& name, Mako::Rect box,
                                       float offsetX, float offsetY,
                                       std::unique_ptr<Runa::IEntityBehavior> behavior);

// One frame of the stage for the entity: its step, then its sprite sync.
void frame(Runa::Entity& entity);

// The name of the movie's current animation, "" when none.
std::string animationOf(const Mako::SkeletonMovie* movie);

}  // namespace PropTest
