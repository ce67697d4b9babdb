// Entities: the flag transitions and which behaviour calls each operation makes, the motion step
// against its closed form, and ownership of the behaviour and the sprite. No GL context.
#include "game/world/entity/Entity.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "tests/support/SpriteSheetText.h"

// Named apart: the tests of this folder compile as one unit.
namespace entity {
namespace {

using Runa::Entity;
using Runa::EntityEvent;
using Runa::IEntityBehavior;

// Writes every call it gets to a log the test keeps, so calls made while it is deleted are seen.
class RecordingBehavior : public IEntityBehavior {
  public:
    // Holds a reference to the test's log, so the log must outlive this behaviour; the recorded
    // text is then checked even after the entity that owned the behaviour is gone.
    explicit RecordingBehavior(std::string& log) : log_(log) {}
    // Reads its owner while being deleted to record whether the sprite still existed at that
    // moment; the ownership test relies on this marker to see that the behaviour goes before the
    // sprite.
    ~RecordingBehavior() override {
        note(owner != nullptr && owner->sprite() != nullptr ? "deleted(sprite alive)" : "deleted");
    }
    void init() override { note("init"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void reset() override { note("reset"); }
    void onWarning() override { note("warning"); }
    // Logs the event as its integer value plus the other entity's name, or "null" when none is
    // given; the transition table expects strings such as "event3(fan)".
    void onEvent(EntityEvent event, Entity* other) override {
        note("event" + std::to_string(static_cast<int>(event)) + "(" +
             (other != nullptr ? other->name : "null") + ")");
    }

  private:
    // Joins calls with single spaces and no leading space, so a whole run compares equal to
    // strings like "update late" or "warning reset warning".
    void note(const std::string& call) { log_ += (log_.empty() ? "" : " ") + call; }
    std::string& log_;
};

// Snapshot of the six states each transition case checks; the defaulted equality lets one
// EXPECT_EQ compare all of them at once.
struct Flags {
    bool active;
    bool collidable;
    bool warned;
    bool passed;
    bool shown;
    bool spriteVisible;
    bool operator==(const Flags&) const = default;
};

// Found by gtest through argument-dependent lookup in the same namespace as Flags, so a failed
// comparison prints each flag by name instead of raw bytes.
void PrintTo(const Flags& f, std::ostream* out) {
    *out << "active " << f.active << " collidable " << f.collidable << " warned " << f.warned
         << " passed " << f.passed << " shown " << f.shown << " visible " << f.spriteVisible;
}

// One case of the table: run acts on a freshly built entity, expected lists the flags in Flags
// order, and calls omits "init" because the test clears the log after attaching the behaviour.
struct TransitionCase {
    const char* label;
    std::function<void(Entity&)> run;
    Flags expected;
    const char* calls;  // the behaviour calls after "init"
};

// clang-format off
const TransitionCase kTransitions[] = {
    {"as constructed", [](Entity&) {},
     {true, true, false, false, false, true}, ""},
    {"reset, then hidden: the sprite stays drawn until first shown",
     [](Entity& e) { e.reset(); e.setVisible(false); },
     {true, true, false, false, false, true}, "reset"},
    {"shown, then hidden",
     [](Entity& e) { e.reset(); e.setVisible(true); e.setVisible(false); },
     {true, true, false, false, false, false}, "reset"},
    {"a request equal to the last one leaves the sprite as it is",
     [](Entity& e) { e.setVisible(true); e.sprite()->visible = false; e.setVisible(true); },
     {true, true, false, false, true, false}, ""},
    {"deactivated", [](Entity& e) { e.deactivate(); },
     {false, false, false, false, false, false}, ""},
    {"deactivated then activated: drawn and stepped, not collidable",
     [](Entity& e) { e.deactivate(); e.activate(); e.step(); },
     {true, false, false, false, false, true}, "update"},
    {"reset brings collisions back after deactivate",
     [](Entity& e) { e.deactivate(); e.reset(); },
     {true, true, false, false, false, true}, "reset"},
    {"inactive: no update, no lateUpdate, no warning",
     [](Entity& e) { e.deactivate(); e.step(); e.syncSprite(); e.warn(); },
     {false, false, false, false, false, false}, ""},
    {"inactive but collidable is not warned",
     [](Entity& e) { e.active = false; e.warn(); },
     {false, true, false, false, false, true}, ""},
    {"warned once per activation", [](Entity& e) { e.warn(); e.warn(); },
     {true, true, true, false, false, true}, "warning"},
    {"warned again after reset",
     [](Entity& e) { e.warn(); e.reset(); e.warn(); },
     {true, true, true, false, false, true}, "warning reset warning"},
    {"a non-collidable entity is never warned",
     [](Entity& e) { e.collidable = false; e.warn(); },
     {true, false, false, false, false, true}, ""},
    {"reset clears passed, warned and shown",
     [](Entity& e) { e.passed = true; e.warn(); e.setVisible(true); e.reset(); },
     {true, true, false, false, false, true}, "warning reset"},
    {"step then sync: update, then lateUpdate",
     [](Entity& e) { e.step(); e.syncSprite(); },
     {true, true, false, false, false, true}, "update late"},
    {"a static entity still gets its update",
     [](Entity& e) { e.isStatic = true; e.step(); },
     {true, true, false, false, false, true}, "update"},
    {"events reach the behaviour with the other entity",
     [](Entity& e) {
         // Local to the lambda; the behaviour only reads its name during sendEvent, so the pointer
         // is not used after this scope ends.
         Entity fan;
         fan.name = "fan";
         e.sendEvent(EntityEvent::ReachFan, &fan);
         e.sendEvent(EntityEvent::SpecialStart, nullptr);
     },
     {true, true, false, false, false, true}, "event3(fan) event9(null)"},
};
// clang-format on

TEST(Entity, FlagTransitionsAndBehaviourCalls) {
    // Each case gets a new entity and a new log, so no flag or call carries over from one case to
    // the next.
    for (const TransitionCase& c : kTransitions) {
        SCOPED_TRACE(c.label);
        std::string log;
        Entity entity;
        entity.setBehavior(std::make_unique<RecordingBehavior>(log));
        // Drops the "init" that setBehavior produced, leaving only the calls caused by run.
        log.clear();
        c.run(entity);
        // shown() is the last visibility request, while sprite()->visible is what is drawn; the
        // cases keep the two apart.
        const Flags got{entity.active, entity.collidable, entity.warned,
                        entity.passed, entity.shown(),    entity.sprite()->visible};
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(log, c.calls);
    }
}

// The same operations on an entity without a behaviour change the same flags and call nothing.
TEST(Entity, WithoutABehaviourEveryOperationIsSafe) {
    // Reuses the same table with no behaviour attached, but checks only active, collidable and
    // sprite visibility, not warned, passed or shown.
    for (const TransitionCase& c : kTransitions) {
        SCOPED_TRACE(c.label);
        Entity entity;
        c.run(entity);
        EXPECT_EQ(entity.active, c.expected.active);
        EXPECT_EQ(entity.collidable, c.expected.collidable);
        EXPECT_EQ(entity.sprite()->visible, c.expected.spriteVisible);
    }
}

TEST(Entity, MovesByTheVelocityBeforeTheVelocityTakesTheAcceleration) {
    Entity entity;
    // The last two values are the box's offset inside the sprite: syncSprite later places the
    // sprite at box minus (5, 8).
    entity.setup("ball", Runa::EntityTag::Ball, 0, 0, 30, 20, 5, 8);
    entity.velocityX = 16.0f;
    entity.velocityY = -13.0f;
    entity.accelerationY = 0.8f;
    // One step moves by the old velocity before adding acceleration: y goes from 0 to -13 while
    // velocityY becomes -13 + 0.8 = -12.2.
    entity.step();
    EXPECT_FLOAT_EQ(entity.box.x, 16.0f);
    EXPECT_FLOAT_EQ(entity.box.y, -13.0f);
    EXPECT_FLOAT_EQ(entity.velocityX, 16.0f);
    EXPECT_FLOAT_EQ(entity.velocityY, -12.2f);

    // After n steps from rest at the start: y = n v0 + a n (n - 1) / 2, the knock-away arc.
    for (int n = 2; n <= 20; ++n) {
        entity.step();
        // Step k moves by v0 + a(k - 1), so n steps sum to n v0 + a n (n - 1) / 2; for n = 2 that
        // is -26 + 0.8 = -25.2, with 1e-3 allowing for float accumulation.
        EXPECT_NEAR(entity.box.y, -13.0 * n + 0.8 * n * (n - 1) / 2.0, 1e-3) << n;
    }
    entity.syncSprite();
    EXPECT_FLOAT_EQ(entity.sprite()->x, entity.box.x - 5.0f);
    EXPECT_FLOAT_EQ(entity.sprite()->y, entity.box.y - 8.0f);
    // Offset 5 plus half the width of 30; likewise localBottom is offset 8 plus the height of 20.
    EXPECT_FLOAT_EQ(entity.localCenterX(), 5.0f + 15.0f);
    EXPECT_FLOAT_EQ(entity.localBottom(), 8.0f + 20.0f);

    // Reset puts it back at rest at its start, keeping its size and what the creator set.
    entity.isStatic = true;
    entity.warningDistance = 300.0f;
    entity.layerType = 2;
    entity.reset();
    EXPECT_FLOAT_EQ(entity.box.x, 0.0f);
    EXPECT_FLOAT_EQ(entity.box.y, 0.0f);
    EXPECT_FLOAT_EQ(entity.box.w, 30.0f);
    EXPECT_FLOAT_EQ(entity.velocityY, 0.0f);
    EXPECT_FLOAT_EQ(entity.accelerationY, 0.0f);
    EXPECT_TRUE(entity.isStatic);
    EXPECT_FLOAT_EQ(entity.warningDistance, 300.0f);
    EXPECT_EQ(entity.layerType, 2);
    EXPECT_TRUE(entity.hasTag(Runa::EntityTag::Ball));
}

// With isStatic set, step leaves the box and velocityY untouched even though velocity and
// acceleration are non-zero.
TEST(Entity, AStaticEntityKeepsItsBoxWhateverItsVelocity) {
    Entity entity;
    entity.setup("platform", Runa::EntityTag::Platform, 100, 400, 200, 40, 0, 0);
    entity.isStatic = true;
    entity.velocityX = 7.0f;
    entity.accelerationY = 0.8f;
    for (int i = 0; i < 5; ++i) {
        entity.step();
    }
    EXPECT_FLOAT_EQ(entity.box.x, 100.0f);
    EXPECT_FLOAT_EQ(entity.box.y, 400.0f);
    EXPECT_FLOAT_EQ(entity.velocityY, 0.0f);
}

TEST(Entity, OwnsItsBehaviourAndItsSprite) {
    std::string log;
    Mako::Sprite layer;
    auto entity = std::make_unique<Entity>();
    entity->name = "cone";
    entity->setBehavior(std::make_unique<RecordingBehavior>(log));
    IEntityBehavior* first = entity->behavior();
    ASSERT_NE(first, nullptr);
    // setBehavior links the behaviour back to its entity, which the destructor's sprite check
    // depends on.
    EXPECT_EQ(first->owner, entity.get());

    // A behaviour is never replaced: the second is dropped (deleted, never initialised).
    std::string secondLog;
    // Captures output so that both refusal messages below can be checked.
    testing::internal::CaptureStdout();
    // The second behaviour is refused and deleted at once: its log shows "deleted" with no "init"
    // before it.
    entity->setBehavior(std::make_unique<RecordingBehavior>(secondLog));
    entity->setBehavior(nullptr);
    const std::string refused = testing::internal::GetCapturedStdout();
    EXPECT_EQ(entity->behavior(), first);
    EXPECT_EQ(secondLog, "deleted");
    EXPECT_NE(refused.find("[Entity] \"cone\" already has a behaviour"), std::string::npos);
    EXPECT_NE(refused.find("[Entity] \"cone\": no behaviour given"), std::string::npos);

    // Deleting the entity deletes the behaviour while the sprite still exists, then takes the
    // sprite out of the layer it hangs in.
    layer.addChild(entity->sprite());
    // This resets the unique_ptr, which deletes the entity; the log and the empty layer show the
    // order: behaviour first, then the sprite removed from its parent.
    entity.reset();
    EXPECT_EQ(log, "init deleted(sprite alive)");
    EXPECT_TRUE(layer.children().empty());
}

TEST(Entity, SetImageGivesTheSpriteItsFrameAndAnEmptyNameNone) {
    // Registers one frame named bench.png for as long as the sheet object lives, so setImage can
    // find it.
    const MakoTest::RegisteredSheet sheet({{"bench.png", {0, 0, 24, 12}, {0, 0, 24, 12}, 24, 12}},
                                          32, 16);
    Entity named;
    named.setImage("bench.png");
    EXPECT_EQ(named.sprite()->texture, &sheet.image);
    EXPECT_FLOAT_EQ(named.sprite()->frameBox.w, 24.0f);

    Entity unnamed;
    testing::internal::CaptureStdout();
    // An empty name logs nothing and leaves the sprite with no texture.
    unnamed.setImage("");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(unnamed.sprite()->texture, nullptr);
}

}  // namespace
}  // namespace entity
