// What a touch does, thing by thing, and what getting past a thing counts. Main thread only.
#include "game/world/stage/CollisionRules.h"

#include "engine/audio/SoundChannel.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "game/world/cast/Hero.h"
#include "game/world/entity/Entity.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/props/BehaviorCheckpoint.h"
#include "game/world/props/BehaviorTent.h"
#include "game/world/stage/RunStats.h"

namespace Runa {
namespace {

// The shop item whose wearer draws waiting fans in from this far ahead.
constexpr int kItemPullFans = 7;
constexpr float kPullReach = 100.0f;

// A ball or skateboard the party runs into flies off ahead and falls.
constexpr float kKnockSpeedX = 16.0f;
constexpr float kKnockSpeedY = -13.0f;
constexpr float kKnockGravity = 0.8f;

constexpr int kBrasilia = 3;

// Whom a struck thing is told was the other side.
enum class Struck { No, ByCharacter, BySelf };

// What running into a thing does: the sound, whether the character crashes, how the thing hears
// it, and whether the rules throw it away themselves.
struct HitRule {
    EntityTag tag;
    const char* sound;  // null: the thing plays its own
    bool crash;
    Struck struck;
    bool knockAway;
};

constexpr HitRule kHitRules[] = {
    {EntityTag::Cone, "sound_collision_cone", true, Struck::ByCharacter, false},
    {EntityTag::Castle, "sound_collision_sandcastle", true, Struck::ByCharacter, false},
    {EntityTag::Ball, "sound_collision_ball", true, Struck::No, true},
    // The skateboard only stops its rumble when struck; whom by does not matter to it.
    {EntityTag::Skate, "sound_collision_skate", true, Struck::BySelf, true},
    // The hydrant soaks or splashes the character itself, and plays its own sound.
    {EntityTag::Hydrant, nullptr, false, Struck::ByCharacter, false},
    {EntityTag::Dove, "sound_collision_birds", true, Struck::ByCharacter, false},
    {EntityTag::TelephoneBooth, "sound_collision_phone", true, Struck::ByCharacter, false},
    {EntityTag::Bucket, "sound_collision_bucket", true, Struck::ByCharacter, false},
    {EntityTag::Kite, "sound_collision_kite", true, Struck::ByCharacter, false},
    {EntityTag::ParkingBike, "sound_collision_bikes", true, Struck::ByCharacter, false},
    {EntityTag::ParkBench, "sound_collision_seat", true, Struck::ByCharacter, false},
    {EntityTag::Dumpster, "sound_collision_trash", true, Struck::ByCharacter, false},
    {EntityTag::Stump, "sound_collision_stump", true, Struck::ByCharacter, false},
    {EntityTag::Boat, "sound_collision_boat", true, Struck::ByCharacter, false},
    {EntityTag::Bush, "sound_collision_bush", true, Struck::ByCharacter, false},
    {EntityTag::Dolphin, "sound_collision_dolphin", true, Struck::ByCharacter, false},
    {EntityTag::Parrot, "sound_collision_macaw", true, Struck::ByCharacter, false},
};

const HitRule* hitRuleOf(int tag) {
    for (const HitRule& rule : kHitRules) {
        if (static_cast<int>(rule.tag) == tag) {
            return &rule;
        }
    }
    return nullptr;
}

// The mission of knocking a thing over; a cone counts only in Brasília.
void countHit(int tag, int city) {
    switch (static_cast<EntityTag>(tag)) {
        case EntityTag::Cone:
            if (city == kBrasilia) {
                MissionManager::increase("hit_cone");
            }
            break;
        case EntityTag::Castle:
            MissionManager::increase("hit_castle");
            break;
        case EntityTag::Ball:
            MissionManager::increase("hit_ball");
            break;
        case EntityTag::TelephoneBooth:
            MissionManager::increase("hit_phone");
            break;
        case EntityTag::ParkBench:
            MissionManager::increase("hit_bench");
            break;
        case EntityTag::Stump:
            MissionManager::increase("hit_branch");
            break;
        case EntityTag::Boat:
            MissionManager::increase("hit_boat");
            break;
        default:
            break;
    }
}

// The mission of freeing fans at kiosks, in each city.
void countCheckpointFan(int city) {
    switch (city) {
        case 1:
            MissionManager::increase("checkpoint_fans_1");
            break;
        case 2:
            MissionManager::increase("checkpoint_fans_2");
            break;
        case 3:
            MissionManager::increase("checkpoint_fans_3");
            break;
        case 4:
            MissionManager::increase("checkpoint_fans_4");
            break;
        default:
            break;
    }
}

constexpr int kArgentinian = 5;

}  // namespace

CollisionRules::CollisionRules(RunStats* stats) : runStats(stats) {}

void CollisionRules::resolve(Entity* a, Entity* b, bool invincible) {
    if (a == nullptr || b == nullptr || !a->collidable || !b->collidable) {
        return;
    }
    Mako::Rect overlap;
    Mako::Rect::intersect(a->box, b->box, overlap);

    if (b->hasTag(EntityTag::Hero) && PlayerStats::getEquippedItem() == kItemPullFans &&
        a->sprite()->x - b->sprite()->x > -kPullReach) {
        a->sendEvent(EntityEvent::ReachFan, b);
        b->deactivate();
        // The fan has joined: a touch in the same call must not make it join twice.
        return;
    }
    if (!overlap.isNonEmpty() || !a->hasTag(EntityTag::Hero)) {
        return;
    }

    switch (static_cast<EntityTag>(b->tag)) {
        case EntityTag::Hero: {
            const Hero* fan = Hero::of(b);
            if (fan != nullptr && fan->state == HeroState::Waiting &&
                a->box.centerX() > b->box.centerX()) {
                a->sendEvent(EntityEvent::ReachFan, b);
                b->deactivate();
            }
            break;
        }
        case EntityTag::Platform:
            if (a->velocityY > 0.0f && a->box.centerY() < b->box.y) {
                a->sendEvent(EntityEvent::Land, b);
            }
            break;
        case EntityTag::Coin:
            b->sendEvent(EntityEvent::Collect, a);
            if (runStats != nullptr) {
                runStats->addSeeds(1);
            }
            break;
        case EntityTag::Checkpoint:
            reachCheckpoint(a, b);
            break;
        case EntityTag::Can:
            Mako::playSound("sound_collect_can", 0.5f, false);
            b->sendEvent(EntityEvent::Collect, a);
            Mako::NotificationCenter::post("activateSpecial");
            break;
        default:
            break;
    }

    if (!invincible) {
        hit(a, b);
    }
}

void CollisionRules::reachCheckpoint(Entity* a, Entity* b) {
    auto* kiosk = dynamic_cast<BehaviorCheckpoint*>(b->behavior());
    if (kiosk == nullptr) {
        return;
    }
    if (!kiosk->visited) {
        if (runStats != nullptr) {
            runStats->addCheckpoint(1);
        }
        kiosk->visited = true;
    }
    const Hero* member = Hero::of(a);
    // A member only just running (a fan freed a moment ago) takes a place on the kiosk's counter
    // but frees nobody.
    if (!kiosk->addFan(a) || member == nullptr || member->checkpointCooldown != 0) {
        return;
    }
    countCheckpointFan(runStats != nullptr ? runStats->city : 0);
    Mako::NotificationCenter::post("liberateNewHero", b);
    if (member->leader) {
        Mako::playSound("sound_kiosk", 1.0f, false);
    }
}

void CollisionRules::hit(Entity* a, Entity* b) {
    if (b->hasTag(EntityTag::Tent)) {
        const auto* tent = dynamic_cast<const BehaviorTent*>(b->behavior());
        if (tent != nullptr && !tent->hitFlag() && runStats != nullptr) {
            runStats->addSeeds(10);
        }
        b->sendEvent(EntityEvent::TentHit, a);
        return;
    }
    const HitRule* rule = hitRuleOf(b->tag);
    if (rule == nullptr) {
        return;
    }
    if (rule->sound != nullptr) {
        Mako::playSound(rule->sound, 1.0f, false);
    }
    if (rule->crash) {
        a->sendEvent(EntityEvent::Crash, b);
    }
    if (rule->struck != Struck::No) {
        b->sendEvent(EntityEvent::Struck, rule->struck == Struck::BySelf ? b : a);
    }
    if (rule->knockAway) {
        b->collidable = false;
        b->accelerationY = kKnockGravity;
        b->velocityX = kKnockSpeedX;
        b->velocityY = kKnockSpeedY;
    }
    countHit(b->tag, runStats != nullptr ? runStats->city : 0);
}

void CollisionRules::passed(Entity* e) {
    if (e == nullptr || e->passed) {
        return;
    }
    e->passed = true;
    // A thing a member crashed into was not jumped or survived, and a fan a member reached was
    // not left behind: both stopped being collidable then. What the invincible party ran through
    // is left as it was, and counts.
    if (!e->collidable) {
        return;
    }
    switch (static_cast<EntityTag>(e->tag)) {
        case EntityTag::Dove:
            MissionManager::increase("survive_doves");
            break;
        case EntityTag::Bucket:
            MissionManager::increase("jump_containers");
            break;
        case EntityTag::Stump:
            MissionManager::increase("jump_trunks");
            break;
        case EntityTag::Dolphin:
            MissionManager::increase("jump_dolphin");
            break;
        case EntityTag::Parrot:
            MissionManager::increase("survive_birds");
            break;
        case EntityTag::Hero:
            if (e->character == kArgentinian) {
                MissionManager::increase("ignore_argentinian");
            }
            break;
        default:
            break;
    }
}

}  // namespace Runa
