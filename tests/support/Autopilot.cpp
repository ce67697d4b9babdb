// The scripted player's decisions. Test and tool threads.
#include "tests/support/Autopilot.h"

#include <algorithm>

#include "game/world/cast/Hero.h"
#include "game/world/entity/Entity.h"
#include "game/world/level/StageChunk.h"
#include "game/world/stage/Stage.h"
#include "tests/support/StageDriver.h"

namespace MakoTest {
namespace {

using Runa::EntityTag;

bool hurts(const Runa::Entity& e) {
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

// How far ahead, in frames of the runner's speed, a press is due for what comes.
constexpr float kJumpLead = 10.0f;
constexpr float kGapLead = 4.0f;
constexpr float kAirLead = 8.0f;
// Things a little above the head still hit a jumping runner.
constexpr float kHeadroom = 30.0f;
constexpr float kFootTolerance = 10.0f;

}  // namespace

void Autopilot::frame() {
    const Runa::Hero* leader = Runa::currentHero();
    if (pressed_) {
        driver_.release();
        pressed_ = false;
    } else if (driver_.stage().running() && leader != nullptr) {
        const Runa::Entity& body = *leader->entity();
        const float speed = std::max(body.velocityX, Runa::runSpeed);
        bool press = false;
        if (leader->grounded) {
            press = dangerAhead(body, speed * kJumpLead + body.box.w) ||
                    !groundAt(body, body.box.right() + speed * kGapLead);
        } else if (!leader->doubleJumped && body.velocityY > 0.0f) {
            // Coming down with nothing to land on, or into something: the second jump.
            press = !groundAt(body, body.box.centerX() + speed * kAirLead) ||
                    dangerAhead(body, speed * kGapLead);
        }
        if (press) {
            driver_.press();
            pressed_ = true;
            ++presses_;
        }
    }
    driver_.frame();
}

void Autopilot::frames(int count) {
    for (int i = 0; i < count; ++i) {
        frame();
    }
}

bool Autopilot::dangerAhead(const Runa::Entity& leader, float distance) const {
    for (const Runa::StageChunk* chunk : driver_.stage().sequencer().active()) {
        for (std::size_t i = 0; i < chunk->entityCount(); ++i) {
            const Runa::Entity& e = *chunk->entity(i);
            if (!hurts(e) || e.box.right() < leader.box.x ||
                e.box.x - leader.box.right() > distance) {
                continue;
            }
            if (e.box.y < leader.box.bottom() && e.box.bottom() > leader.box.y - kHeadroom) {
                return true;
            }
        }
    }
    return false;
}

bool Autopilot::groundAt(const Runa::Entity& leader, float x) const {
    for (const Runa::StageChunk* chunk : driver_.stage().sequencer().active()) {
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
