// The obstacles picked by tag: their movies, the booth's ring and the throws. Main thread only.
#include "game/world/props/BehaviorObstacle.h"

#include "engine/audio/SoundChannel.h"
#include "game/world/entity/Entity.h"
#include "game/world/props/PropParts.h"

namespace Runa {
namespace {

// How each kind looks and reacts: its movie (none: a plain image) with the movie's root in the
// entity's sprite, and the throw of a hit (0, 0: it stays where it stands).
struct ObstacleLook {
    EntityTag tag;
    const char* skeleton;
    float rootX;
    float rootY;
    float throwX;
    float throwY;
};

constexpr ObstacleLook kLooks[] = {
    {EntityTag::TelephoneBooth, "telephonebooth", 20.0f, 223.0f, 0.0f, 0.0f},
    {EntityTag::Bucket, "bucket", 182.0f, 129.0f, 3.0f, -8.0f},
    {EntityTag::ParkingBike, "parkingBike", 137.0f, 140.0f, 0.0f, 0.0f},
    {EntityTag::ParkBench, "parkbench", 167.0f, 21.0f, 16.0f, -13.0f},
    {EntityTag::Dumpster, "dumpster", 41.0f, 90.0f, 0.0f, 0.0f},
    {EntityTag::Bush, "bush", 93.0f, 120.0f, 0.0f, 0.0f},
};
// Stumps, boats and anything else: a plain image, thrown like the bench.
constexpr ObstacleLook kPlainLook = {EntityTag::Stump, nullptr, 0.0f, 0.0f, 16.0f, -13.0f};

const ObstacleLook& lookOf(const Entity& entity) {
    for (const ObstacleLook& look : kLooks) {
        if (entity.hasTag(look.tag)) {
            return look;
        }
    }
    return kPlainLook;
}

}  // namespace

void BehaviorObstacle::init() {
    const ObstacleLook& look = lookOf(*owner);
    if (look.skeleton != nullptr) {
        buildMovie(look.skeleton, look.rootX, look.rootY);
    } else {
        owner->setImage(owner->name);
    }
}

void BehaviorObstacle::reset() {
    BreakableBehavior::reset();
    owner->warningDistance = kObstacleWarningDistance;
}

void BehaviorObstacle::onWarning() {
    if (owner->hasTag(EntityTag::TelephoneBooth)) {
        Mako::playSound("sound_phone", 1.0f, false);
    }
}

void BehaviorObstacle::hit(Entity* /*other*/) {
    const ObstacleLook& look = lookOf(*owner);
    play("broken");
    owner->collidable = false;
    if (look.throwX != 0.0f || look.throwY != 0.0f) {
        knockAway(*owner, look.throwX, look.throwY);
    }
}

}  // namespace Runa
