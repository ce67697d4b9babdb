// The scripted player's decisions. Test and tool threads.
#include "tests/support/Autopilot.h"

#include <algorithm>

#include "game/world/cast/Hero.h"
#include "game/world/entity/Entity.h"
#include "game/world/level/StageChunk.h"
#include "game/world/stage/Stage.h"

namespace MakoTest {
namespace {

using Runa::EntityTag;

}  // namespace

bool hurtsRunner(const Runa::Entity& e) {
    switch (static_cast<EntityTag>(e.tag)) {
        case EntityTag::Cone:
        case EntityTag::Castle:
        case EntityTag::Ball:
        case EntityTag::Skate:
        case EntityTag::Hydrant:
        case EntityTag::Dove:
        case EntityTag::TelephoneBooth:
        case EntityTag::Bucket:
        case EntityTag::Kite:
        case EntityTag::ParkingBike:
        case EntityTag::ParkBench:
        case EntityTag::Dumpster:
        case EntityTag::Stump:
        case EntityTag::Boat:
        case EntityTag::Bush:
        case EntityTag::Dolphin:
        case EntityTag::Parrot:
            return e.collidable && e.active;
        default:
            return false;
    }
}

namespace {

// How fast a thing comes toward the party by itself (the birds, the skateboard and the ball roll
// or fly at it).
float ownSpeed(const Runa::Entity& e) {
    switch (static_cast<EntityTag>(e.tag)) {
        case EntityTag::Dove:
        case EntityTag::Parrot:
        case EntityTag::Skate:
            return 5.0f;
        case EntityTag::Ball:
        case EntityTag::Kite:
            return 4.0f;
        default:
            return 0.0f;
    }
}

// A ground jump peaks this many frames after the press (-18 up, 0.8 down a frame).
constexpr float kFramesToApex = 22.5f;
// Looking ahead for the ground: at the next strides on the street, where a fall comes down.
constexpr float kGapLead = 4.0f;
constexpr float kAirLead = 10.0f;
// Things a little above the head still hit a jumping runner.
constexpr float kHeadroom = 30.0f;
constexpr float kFootTolerance = 10.0f;

}  // namespace

bool Autopilot::pressNow(const Runa::Stage& stage) {
    const Runa::Hero* leader = Runa::currentHero();
    if (pressed_) {
        pressed_ = false;
        return false;
    }
    if (!stage.running() || leader == nullptr) {
        return false;
    }
    stage_ = &stage;
    const Runa::Entity& body = *leader->entity();
    const float speed = std::max(body.velocityX, Runa::runSpeed);
    bool press = false;
    if (leader->grounded) {
        press = dueToJump(body, speed) || !groundAt(body, body.box.right() + speed * kGapLead);
    } else if (!leader->doubleJumped && body.velocityY > 0.0f) {
        // Coming down with nothing to land on, or onto something: the second jump.
        press =
            !groundAt(body, body.box.centerX() + speed * kAirLead) || landingOnDanger(body, speed);
    }
    stage_ = nullptr;
    if (press) {
        pressed_ = true;
        ++presses_;
    }
    return press;
}

template <typename Test>
bool Autopilot::anyHurting(const Test& test) const {
    for (const Runa::StageChunk* chunk : stage_->sequencer().active()) {
        for (std::size_t i = 0; i < chunk->entityCount(); ++i) {
            const Runa::Entity& e = *chunk->entity(i);
            if (hurtsRunner(e) && test(e)) {
                return true;
            }
        }
    }
    return false;
}

bool Autopilot::dueToJump(const Runa::Entity& leader, float speed) const {
    return anyHurting([&](const Runa::Entity& e) {
        if (e.box.right() < leader.box.x || e.box.y >= leader.box.bottom() ||
            e.box.bottom() <= leader.box.y - kHeadroom) {
            return false;
        }
        // Pressed when the jump's top comes over the middle of the thing.
        const float closing = speed + ownSpeed(e);
        const float gap = e.box.x - leader.box.right();
        return gap <= closing * kFramesToApex - (e.box.w + leader.box.w) * 0.5f;
    });
}

bool Autopilot::landingOnDanger(const Runa::Entity& leader, float speed) const {
    const float reach = leader.box.right() + speed * kAirLead;
    const float drop = leader.box.bottom() + leader.velocityY * kAirLead;
    return anyHurting([&](const Runa::Entity& e) {
        return e.box.right() >= leader.box.x && e.box.x <= reach && e.box.y <= drop &&
               e.box.bottom() >= leader.box.y;
    });
}

bool Autopilot::groundAt(const Runa::Entity& leader, float x) const {
    for (const Runa::StageChunk* chunk : stage_->sequencer().active()) {
        for (std::size_t i = 0; i < chunk->entityCount(); ++i) {
            const Runa::Entity& e = *chunk->entity(i);
            if (e.hasTag(EntityTag::Platform) && e.box.x <= x && x <= e.box.right() &&
                e.box.y >= leader.box.bottom() - kFootTolerance) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace MakoTest
