// What a party member touching each thing of the street does, with and without the timed
// invincibility: the sounds, the events both sides hear, how the thing is left, the seeds, the
// notifications and the missions; the fan pull, landings, kiosks, tents, and getting past things.
#include "game/world/stage/CollisionRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Sprite.h"
#include "game/world/cast/Hero.h"
#include "game/world/entity/Entity.h"
#include "game/world/entity/IHeroListener.h"
#include "game/world/level/StageChunk.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/props/BehaviorCheckpoint.h"
#include "game/world/props/BehaviorTent.h"
#include "game/world/stage/RunStats.h"
#include "tests/support/StageWorld.h"

namespace collision_rules_test {

namespace {

using Runa::Entity;
using Runa::EntityEvent;
using Runa::Hero;

// Kept as a namespace-scope constant, so the call runs during static initialisation, before any
// test of this file starts.
testing::Environment* const world = MakoTest::worldEnvironment();

// City ids written into stats.city; SetUp puts every test in Brasília, and one test switches to
// Rio to show that the cone mission is counted only there.
constexpr int kRio = 1;
constexpr int kBrasilia = 3;
// Not a tag the level chunk knows: thing() checks for it and builds a waiting fan hero instead, so
// the tables can list fans beside tagged things.
constexpr int kFan = 1000;

// Who a thing was told it met.
enum class Who { Member, Itself };
using Heard = std::vector<std::pair<EntityEvent, Who>>;

// The game's behaviour of a thing, in a wrapper that notes every event the thing hears.
class Listening : public Runa::IEntityBehavior {
  public:
    // The inner behaviour may be null; every hook below checks for that, so the wrapper then does
    // nothing but note events.
    Listening(std::unique_ptr<Runa::IEntityBehavior> inner,
              std::vector<std::pair<EntityEvent, Entity*>>& heard)
        : inner_(std::move(inner)), heard_(heard) {}
    // The inner behaviour is not the one handed to the entity, so it gets the wrapper's owner
    // copied in before its own init runs.
    void init() override {
        if (inner_ != nullptr) {
            inner_->owner = owner;
            inner_->init();
        }
    }
    // These four hooks take no arguments, so they share forward() and its single null check.
    void update() override { forward(&Runa::IEntityBehavior::update); }
    void lateUpdate() override { forward(&Runa::IEntityBehavior::lateUpdate); }
    void reset() override { forward(&Runa::IEntityBehavior::reset); }
    void onWarning() override { forward(&Runa::IEntityBehavior::onWarning); }
    // The event is noted before the inner behaviour reacts, so an event sent back to this thing
    // during that reaction is noted after the one that caused it.
    void onEvent(EntityEvent event, Entity* other) override {
        heard_.emplace_back(event, other);
        if (inner_ != nullptr) {
            inner_->onEvent(event, other);
        }
    }

  private:
    // Calls through a pointer to an interface member stay virtual, so the inner behaviour's
    // override is the one that runs.
    void forward(void (Runa::IEntityBehavior::*call)()) {
        if (inner_ != nullptr) {
            (inner_.get()->*call)();
        }
    }

    // heard_ refers to the fixture's vector, so the fixture must outlive every entity that carries
    // this wrapper.
    std::unique_ptr<Runa::IEntityBehavior> inner_;
    std::vector<std::pair<EntityEvent, Entity*>>& heard_;
};

// What the member's hero tells the stage.
class Party : public Runa::IHeroListener {
  public:
    // Each callback leaves a word in events; joined also keeps the fan pointer from each join, and
    // the tests count its entries.
    virtual ~Party() = default;
    void onHeroLeft(Hero*) override { events.push_back("left"); }
    void onHeroDied(Hero*) override { events.push_back("died"); }
    void onHeroJoined(Hero*, Hero* fan) override {
        events.push_back("joined");
        joined.push_back(fan);
    }
    std::vector<std::string> events;
    std::vector<Hero*> joined;
};

class CollisionTest : public MakoTest::WorldTest {
  protected:
    // Every test starts in Brasília with one leading member: character 1, box at x 100.
    void SetUp() override {
        WorldTest::SetUp();
        // rules holds a pointer to stats, so a later change of city, as in the half-volume test,
        // is read on the next resolve.
        stats.city = kBrasilia;
        memberEntity = member(1, 100.0f);
    }

    // A running member of the party at x, leading, heard by `party`, able to free fans.
    std::unique_ptr<Entity> member(int character, float x) {
        // Hero::create returns the whole entity, and Hero::of reaches the hero part inside it.
        std::unique_ptr<Entity> body = Hero::create(character);
        Hero& hero = *Hero::of(body.get());
        hero.startRunning();
        hero.makeLeader();
        hero.listener = &party;
        // A zero cooldown lets this member free a fan at a kiosk; the kiosk test sets 80 on one
        // member to show the opposite case.
        hero.checkpointCooldown = 0;
        body->box.x = x;
        body->box.y = 400.0f;
        // A positive velocityY means moving down, which landing requires: the landing test shows
        // that 0 or -3 does not land.
        body->velocityY = 1.0f;
        // The sprite is moved to match the box; the fan-pull test measures distances between
        // sprite positions.
        body->syncSprite();
        return body;
    }

    // A thing set up as a level chunk sets it up, placed; with `listen` its events are noted.
    std::unique_ptr<Entity> thing(int tag, Mako::Rect box, const std::string& name = "",
                                  bool listen = true) {
        // Fans bypass the chunk path: they are always character 4, and only the box's x and y are
        // used, as the start point.
        if (tag == kFan) {
            return fan(4, box);
        }
        auto e = std::make_unique<Entity>();
        e->setup(name, tag, box.x, box.y, box.w, box.h, 0.0f, 0.0f);
        // The behaviour is picked by tag as a level chunk would pick it; tag 57 in the table
        // checks an unknown tag.
        std::unique_ptr<Runa::IEntityBehavior> behavior = Runa::StageChunk::behaviorFor(tag);
        // With listen false, the entity holds the game's own behaviour, so the kiosk and tent
        // tests can dynamic_cast it; through the wrapper that reference cast would throw.
        if (listen) {
            behavior = std::make_unique<Listening>(std::move(behavior), heard);
        }
        e->setBehavior(std::move(behavior));
        // Not synced: the dolphin's sync would start its leap and move its box away.
        e->reset();
        return e;
    }

    // A fan of `character` waiting in the street.
    static std::unique_ptr<Entity> fan(int character, Mako::Rect box) {
        // The position comes from the start point applied by reset(), not from the box, so startX
        // and startY must be set before reset().
        std::unique_ptr<Entity> e = Hero::create(character);
        e->startX = box.x;
        e->startY = box.y;
        e->reset();
        e->syncSprite();
        return e;
    }

    // The missions raised since the test began.
    static std::vector<std::string> raised() {
        // A mission counts as raised when its count is above zero; the ids keep the order of
        // missions().
        std::vector<std::string> ids;
        for (const Runa::Mission* m : Runa::MissionManager::missions()) {
            if (m->count > 0) {
                ids.push_back(m->id);
            }
        }
        return ids;
    }

    // The sounds started, but the member's own fall.
    static std::vector<std::string> sounds() {
        // Every "player_fall" entry is removed, so a hit can be compared with the table without
        // the member's own fall sound.
        std::vector<std::string> names = MakoTest::worldArt().playedSounds();
        names.erase(std::remove(names.begin(), names.end(), "player_fall"), names.end());
        return names;
    }

    // Turns pointers into Who, so the tables need no addresses: any entity other than self counts
    // as Member.
    Heard heardBy(const Entity& self) const {
        Heard out;
        for (const auto& [event, other] : heard) {
            out.emplace_back(event, other == &self ? Who::Itself : Who::Member);
        }
        return out;
    }

    // stats is declared before rules, so it already exists when rules takes its address during
    // member initialisation.
    Runa::RunStats stats;
    Runa::CollisionRules rules{&stats};
    Party party;
    MakoTest::PostedNotifications posts;
    // Filled by every Listening wrapper of the test; a test that builds a second listened thing
    // clears it first.
    std::vector<std::pair<EntityEvent, Entity*>> heard;
    std::unique_ptr<Entity> memberEntity;
};

// One touch of the member (box 100, 400, 40 x 142, moving down) with a thing, in Brasília.
struct TouchCase {
    // The default box, 110 to 160 across and 450 to 500 down, overlaps the member's 100 to 140 and
    // 400 to 542; the defaults describe a touch that changes nothing.
    const char* label;
    int tag;
    Mako::Rect box = {110.0f, 450.0f, 50.0f, 50.0f};
    const char* name = "";
    // What happens without invincibility.
    std::vector<std::string> sounds = {};
    bool memberHit = false;
    bool memberLands = false;
    bool memberJoins = false;
    // nullopt builds the thing without the wrapper, and its events are then not checked at all.
    std::optional<Heard> heard = Heard{};  // unset: the thing's events are not noted
    bool collidable = true;
    float vx = 0.0f;
    float vy = 0.0f;
    float gravity = 0.0f;
    std::vector<std::string> missions = {};
    int seeds = 0;
    std::vector<std::string> posts = {};
    // A pickup: the same with invincibility.
    bool pickup = false;
};

// The thing is told it was struck, by the member and not by itself.
const Heard kStruck = {{EntityEvent::Struck, Who::Member}};

// Each entry gives the outcome without invincibility; with invincibility only entries marked
// pickup expect the same, and all others expect nothing to happen.
const TouchCase kTouches[] = {
    {.label = "decoration", .tag = 0, .name = "lamp.png", .pickup = true},
    {.label = "platform",
     .tag = 1,
     .box = {0.0f, 500.0f, 400.0f, 100.0f},
     .name = "ledge.png",
     .memberLands = true,
     .heard = std::nullopt,
     .pickup = true},
    {.label = "cone",
     .tag = 2,
     .sounds = {"sound_collision_cone"},
     .memberHit = true,
     .heard = kStruck,
     .collidable = false,
     .vx = 16.0f,
     .vy = -13.0f,
     .gravity = 0.8f,
     .missions = {"hit_cone"}},
    {.label = "seed",
     .tag = 3,
     .sounds = {"collect_seed"},
     .heard = Heard{{EntityEvent::Collect, Who::Member}},
     .collidable = false,
     .seeds = 1,
     .pickup = true},
    {.label = "kiosk",
     .tag = 4,
     .name = "kyosk.png",
     .sounds = {"sound_kiosk"},
     .heard = std::nullopt,
     .missions = {"checkpoint_fans_3"},
     .posts = {"liberateNewHero"},
     .pickup = true},
    {.label = "sand castle",
     .tag = 5,
     .sounds = {"sound_collision_sandcastle"},
     .memberHit = true,
     .heard = kStruck,
     .collidable = false,
     .missions = {"hit_castle"}},
    {.label = "ball",
     .tag = 6,
     .name = "ball.png",
     .sounds = {"sound_collision_ball"},
     .memberHit = true,
     .collidable = false,
     .vx = 16.0f,
     .vy = -13.0f,
     .gravity = 0.8f,
     .missions = {"hit_ball"}},
    {.label = "skateboard",
     .tag = 7,
     .sounds = {"sound_collision_skate"},
     .memberHit = true,
     .heard = Heard{{EntityEvent::Struck, Who::Itself}},
     .collidable = false,
     .vx = 16.0f,
     .vy = -13.0f,
     .gravity = 0.8f},
    {.label = "hydrant soaks",
     .tag = 8,
     .sounds = {"sound_collision_hydrant"},
     .memberHit = true,
     .heard = kStruck},
    {.label = "dove",
     .tag = 9,
     .sounds = {"sound_collision_birds"},
     .memberHit = true,
     .heard = kStruck,
     .collidable = false},
    {.label = "can",
     .tag = 10,
     .sounds = {"collect_seed", "sound_collect_can"},
     .heard = Heard{{EntityEvent::Collect, Who::Member}},
     .collidable = false,
     .posts = {"activateSpecial"},
     .pickup = true},
    {.label = "booth",
     .tag = 11,
     .sounds = {"sound_collision_phone"},
     .memberHit = true,
     .heard = kStruck,
     .collidable = false,
     .missions = {"hit_phone"}},
    {.label = "bucket",
     .tag = 12,
     .sounds = {"sound_collision_bucket"},
     .memberHit = true,
     .heard = kStruck,
     .collidable = false,
     .vx = 3.0f,
     .vy = -8.0f,
     .gravity = 0.8f},
    {.label = "kite",
     .tag = 13,
     .sounds = {"sound_collision_kite"},
     .memberHit = true,
     .heard = kStruck,
     .collidable = false,
     .vx = 16.0f,
     .vy = -13.0f,
     .gravity = 0.8f},
    {.label = "tent", .tag = 14, .heard = std::nullopt, .seeds = 10},
    {.label = "parked bike",
     .tag = 15,
     .sounds = {"sound_collision_bikes"},
     .memberHit = true,
     .heard = kStruck,
     .collidable = false},
    {.label = "bench",
     .tag = 16,
     .sounds = {"sound_collision_seat"},
     .memberHit = true,
     .heard = kStruck,
     .collidable = false,
     .vx = 16.0f,
     .vy = -13.0f,
     .gravity = 0.8f,
     .missions = {"hit_bench"}},
    {.label = "dumpster",
     .tag = 17,
     .sounds = {"sound_collision_trash"},
     .memberHit = true,
     .heard = kStruck,
     .collidable = false},
    {.label = "stump",
     .tag = 18,
     .name = "stump.png",
     .sounds = {"sound_collision_stump"},
     .memberHit = true,
     .heard = kStruck,
     .collidable = false,
     .vx = 16.0f,
     .vy = -13.0f,
     .gravity = 0.8f,
     .missions = {"hit_branch"}},
    {.label = "boat",
     .tag = 19,
     .name = "boat.png",
     .sounds = {"sound_collision_boat"},
     .memberHit = true,
     .heard = kStruck,
     .collidable = false,
     .vx = 16.0f,
     .vy = -13.0f,
     .gravity = 0.8f,
     .missions = {"hit_boat"}},
    {.label = "bush",
     .tag = 20,
     .sounds = {"sound_collision_bush"},
     .memberHit = true,
     .heard = kStruck,
     .collidable = false},
    {.label = "dolphin",
     .tag = 21,
     .sounds = {"sound_collision_dolphin"},
     .memberHit = true,
     .heard = kStruck,
     .collidable = false},
    {.label = "macaw",
     .tag = 22,
     .sounds = {"sound_collision_macaw"},
     .memberHit = true,
     .heard = kStruck,
     .collidable = false},
    {.label = "unknown tag", .tag = 57, .pickup = true},
    {.label = "waiting fan",
     .tag = kFan,
     .box = {90.0f, 400.0f, 40.0f, 142.0f},
     .memberJoins = true,
     .heard = std::nullopt,
     .collidable = false,
     .pickup = true},
};

// invincible doubles each case; label is repeated beside the case so the name generator can build
// the test name from it.
struct TouchParam {
    const char* label;
    TouchCase touch;
    bool invincible;
};

// All 25 cases without invincibility come first, then all 25 again with it: 50 tests.
std::vector<TouchParam> touchParams() {
    std::vector<TouchParam> params;
    for (bool invincible : {false, true}) {
        for (const TouchCase& c : kTouches) {
            params.push_back({c.label, c, invincible});
        }
    }
    return params;
}

class Touches : public CollisionTest, public testing::WithParamInterface<TouchParam> {};

// For example, a cone while invincible: happens is false, so no sound, no dying, velocities of 0,
// the cone stays collidable and no mission is raised.
TEST_P(Touches, EachThingAsItsRulesSay) {
    const TouchCase& c = GetParam().touch;
    const bool invincible = GetParam().invincible;
    const bool happens = c.pickup || !invincible;
    // The thing is listened to only when its entry sets expectations for heard.
    std::unique_ptr<Entity> b = thing(c.tag, c.box, c.name, c.heard.has_value());
    if (c.tag == static_cast<int>(Runa::EntityTag::Tent)) {
        // A tent stands hidden until the fair opens it.
        b->sendEvent(EntityEvent::SpecialStart, nullptr);
    }
    // Clears sounds played while building, so only the sounds of the resolve are compared.
    MakoTest::worldArt().hush();

    rules.resolve(memberEntity.get(), b.get(), invincible);

    const Hero& hero = *Hero::of(memberEntity.get());
    EXPECT_EQ(sounds(), happens ? c.sounds : std::vector<std::string>{});
    // Being hit is read as the hero's state turning Dying.
    EXPECT_EQ(hero.state == Runa::HeroState::Dying, happens && c.memberHit);
    EXPECT_EQ(hero.grounded, happens && c.memberLands);
    EXPECT_EQ(party.joined.size(), happens && c.memberJoins ? 1u : 0u);
    if (c.heard) {
        EXPECT_EQ(heardBy(*b), happens ? *c.heard : Heard{});
    }
    // A thing whose touch did not happen keeps its initial collidable true.
    EXPECT_EQ(b->collidable, happens ? c.collidable : true);
    EXPECT_FLOAT_EQ(b->velocityX, happens ? c.vx : 0.0f);
    EXPECT_FLOAT_EQ(b->velocityY, happens ? c.vy : 0.0f);
    EXPECT_FLOAT_EQ(b->accelerationY, happens ? c.gravity : 0.0f);
    // Missions are compared as an ordered list, so an entry with a mission must match the order of
    // missions().
    EXPECT_EQ(raised(), happens ? c.missions : std::vector<std::string>{});
    EXPECT_EQ(stats.seeds, happens ? c.seeds : 0);
    std::vector<std::string> names;
    for (const auto& post : posts.posts) {
        names.push_back(post.first);
    }
    EXPECT_EQ(names, happens ? c.posts : std::vector<std::string>{});
}

// Names end in "_invincible" for the second half, so the two runs of one case get different names.
INSTANTIATE_TEST_SUITE_P(EveryTag, Touches, testing::ValuesIn(touchParams()),
                         [](const testing::TestParamInfo<TouchParam>& param) {
                             return MakoTest::labelName(param) +
                                    (param.param.invincible ? "_invincible" : "");
                         });

// The can's collect sound plays at half volume; then, in Rio, a cone still sounds, is struck and
// kills the member, but raises no mission.
TEST_F(CollisionTest, TheCanIsHeardAtHalfVolumeAndAConeCountsOnlyInBrasilia) {
    auto can = thing(10, {110.0f, 450.0f, 50.0f, 50.0f});
    rules.resolve(memberEntity.get(), can.get(), false);
    EXPECT_FLOAT_EQ(MakoTest::worldArt().volume("sound_collect_can"), 0.5f);

    stats.city = kRio;
    // Drops the can's events, so heardBy sees only the cone.
    heard.clear();
    auto cone = thing(2, {110.0f, 450.0f, 50.0f, 50.0f});
    MakoTest::worldArt().hush();
    rules.resolve(memberEntity.get(), cone.get(), false);
    EXPECT_TRUE(MakoTest::worldArt().played("sound_collision_cone"));
    EXPECT_EQ(heardBy(*cone), kStruck);
    EXPECT_EQ(party.events, (std::vector<std::string>{"died"}));
    EXPECT_EQ(raised(), std::vector<std::string>{});
}

// The second member's resolve must add no seed and no event: the seed heard just the first member.
TEST_F(CollisionTest, APickedUpThingCountsOnceWhenTwoMembersReachItInOneFrame) {
    auto second = member(2, 105.0f);
    auto seed = thing(3, {110.0f, 450.0f, 50.0f, 50.0f});
    rules.resolve(memberEntity.get(), seed.get(), false);
    rules.resolve(second.get(), seed.get(), false);
    EXPECT_EQ(stats.seeds, 1);
    EXPECT_EQ(heard.size(), 1u);
}

// centreAboveTop sets the ledge top that far below the member's centre; landing needs a positive
// velocityY and a centre strictly above the top.
TEST_F(CollisionTest, AFallingMemberLandsOnlyFromAbove) {
    struct Case {
        const char* label;
        float velocityY;
        float centreAboveTop;
        bool lands;
    };
    const Case cases[] = {
        {"coming down, middle 1 above the top", 0.1f, 1.0f, true},
        {"standing still", 0.0f, 1.0f, false},
        {"going up", -3.0f, 1.0f, false},
        {"middle on the top", 0.1f, 0.0f, false},
    };
    for (const Case& c : cases) {
        auto runner = member(1, 100.0f);
        runner->velocityY = c.velocityY;
        // The member's box runs from 400 with height 142, so the centre is 471; the first case
        // puts the ledge top at 472, the last at 471, which does not land.
        const float top = runner->box.centerY() + c.centreAboveTop;
        auto ledge = thing(1, {0.0f, top, 400.0f, 100.0f}, "ledge.png");
        rules.resolve(runner.get(), ledge.get(), false);
        EXPECT_EQ(Hero::of(runner.get())->grounded, c.lands) << c.label;
    }
}

// With item 7 equipped, a fan joins when its sprite is less than 100 ahead of the member's: 99
// joins, 100 does not, and fans behind join.
TEST_F(CollisionTest, TheFanPullReachesFansLessThanAHundredAheadAndJoinsEachOnce) {
    Runa::PlayerStats::setEquippedItem(7);
    struct Case {
        const char* label;
        float ahead;  // the fan's sprite x less the member's
        bool joins;
    };
    const Case cases[] = {
        {"99 ahead", 99.0f, true},
        {"100 ahead", 100.0f, false},
        {"behind", -300.0f, true},
        {"overlapping, just behind", -5.0f, true},
    };
    for (const Case& c : cases) {
        party.joined.clear();
        auto fan = thing(kFan, {memberEntity->box.x + c.ahead, 400.0f, 40.0f, 142.0f});
        rules.resolve(memberEntity.get(), fan.get(), false);
        EXPECT_EQ(party.joined.size(), c.joins ? 1u : 0u) << c.label;
        // A fan that joined is left inactive, so active is the opposite of joins.
        EXPECT_EQ(fan->active, !c.joins) << c.label;
    }
}

// The leader plus five followers, characters 2 to 6, reach the kiosk, then the leader again; the
// counter ends at 5 and four fans are freed.
TEST_F(CollisionTest, AKioskCountsOnceAndFreesAFanForEachOfFiveMembers) {
    auto kiosk = thing(4, {110.0f, 450.0f, 50.0f, 50.0f}, "kyosk.png", false);
    std::vector<std::unique_ptr<Entity>> members;
    members.push_back(std::move(memberEntity));
    for (int i = 2; i <= 6; ++i) {
        members.push_back(member(i, 100.0f));
        Hero::of(members.back().get())->makeFollower();
    }
    // A member only just running takes a place on the counter but frees nobody.
    Hero::of(members[2].get())->checkpointCooldown = 80;
    for (const auto& m : members) {
        MakoTest::worldArt().hush();
        rules.resolve(m.get(), kiosk.get(), false);
        // Only the leader's arrival rings.
        EXPECT_EQ(MakoTest::worldArt().played("sound_kiosk"), m == members.front());
    }
    rules.resolve(members.front().get(), kiosk.get(), false);

    // The cast works only because the kiosk was built without the listening wrapper.
    const auto& counter = dynamic_cast<const Runa::BehaviorCheckpoint&>(*kiosk->behavior());
    EXPECT_EQ(counter.fanCount(), 5);
    EXPECT_TRUE(counter.visited);
    // Each of the four posts names the kiosk as its object, and the mission count, 4, matches
    // them.
    EXPECT_EQ(posts.posts.size(), 4u);
    for (const auto& [name, object] : posts.posts) {
        EXPECT_EQ(name, "liberateNewHero");
        EXPECT_EQ(object, kiosk.get());
    }
    EXPECT_EQ(Runa::MissionManager::get("checkpoint_fans_3")->count, 4);
}

// Four touches: the seeds, 10, are paid once, while the tent's hit count reaches 4.
TEST_F(CollisionTest, ATentPaysItsSeedsOnceAndHearsEveryTouch) {
    auto tent = thing(14, {110.0f, 450.0f, 50.0f, 50.0f}, "", false);
    tent->sendEvent(EntityEvent::SpecialStart, nullptr);
    for (int touch = 0; touch < 4; ++touch) {
        rules.resolve(memberEntity.get(), tent.get(), false);
    }
    const auto& behavior = dynamic_cast<const Runa::BehaviorTent&>(*tent->behavior());
    EXPECT_EQ(stats.seeds, 10);
    EXPECT_TRUE(behavior.hitFlag());
    EXPECT_EQ(behavior.hitCount(), 4);
}

// Getting past a thing counts it as jumped or survived only when no member ran into it: a fan a
// member reached joined, and a thing that crashed a member was not jumped.
TEST_F(CollisionTest, GettingPastAThingCountsItsMissionOnceUnlessAMemberRanIntoIt) {
    // When touched is true, a fresh member runs into the thing first, and the test asserts that
    // the touch left it not collidable.
    struct Case {
        const char* label;
        int tag;
        int character;  // of a waiting fan
        bool touched;   // a member ran into it (or reached the fan) first
        const char* mission;
    };
    const Case cases[] = {
        {"dove cleared", 9, 0, false, "survive_doves"},
        {"dove crashed into", 9, 0, true, nullptr},
        {"bucket cleared", 12, 0, false, "jump_containers"},
        {"bucket crashed into", 12, 0, true, nullptr},
        {"stump cleared", 18, 0, false, "jump_trunks"},
        {"stump crashed into", 18, 0, true, nullptr},
        {"dolphin cleared", 21, 0, false, "jump_dolphin"},
        {"dolphin crashed into", 21, 0, true, nullptr},
        {"macaw cleared", 22, 0, false, "survive_birds"},
        {"macaw crashed into", 22, 0, true, nullptr},
        {"cone", 2, 0, false, nullptr},
        {"Argentinian fan left waiting", kFan, 5, false, "ignore_argentinian"},
        {"French fan left waiting", kFan, 4, false, nullptr},
        {"Argentinian fan who joined", kFan, 5, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Where the member stands, moving down.
        const Mako::Rect at{90.0f, 400.0f, 40.0f, 142.0f};
        // Fans are built straight from their character, 5 or 4 in the table, at the member's own
        // box.
        std::unique_ptr<Entity> e = c.tag == kFan ? fan(c.character, at) : thing(c.tag, at);
        if (c.touched) {
            memberEntity = member(1, 100.0f);
            rules.resolve(memberEntity.get(), e.get(), false);
            ASSERT_FALSE(e->collidable);
        }
        // Only what getting past it raises.
        Runa::MissionManager::resetAll();
        // Called twice: the single count of 1 below shows that a second pass raises nothing more,
        // while passed stays set.
        rules.passed(e.get());
        rules.passed(e.get());
        EXPECT_TRUE(e->passed);
        // A cone or a French fan raises nothing on passing, and neither does a thing a member ran
        // into.
        EXPECT_EQ(raised(), c.mission != nullptr ? std::vector<std::string>{c.mission}
                                                 : std::vector<std::string>{});
        if (c.mission != nullptr) {
            EXPECT_EQ(Runa::MissionManager::get(c.mission)->count, 1);
        }
    }
}

}  // namespace

}  // namespace collision_rules_test
