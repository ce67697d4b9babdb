// The stage's frame update: one fixed step of the run, no time delta. Main thread only.
#include <cmath>

#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtils.h"
#include "engine/scene/Sprite.h"
#include "game/world/cast/Hero.h"
#include "game/world/cast/HeroParty.h"
#include "game/world/entity/Entity.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/scenery/Scenario.h"
#include "game/world/stage/CollisionRules.h"
#include "game/world/stage/RunStats.h"
#include "game/world/stage/Stage.h"

namespace Runa {
namespace {

// Distances from the party's front (the front runner's right edge + 50).
constexpr int kFillAhead = 600;     // the ground is filled while it ends before this
constexpr int kRetireBehind = 500;  // chunks and things further behind are retired or hidden
constexpr int kReachAhead = 700;    // chunks and things further ahead are left alone
constexpr int kBandBehind = 400;    // things from here to the front are tested for collisions

constexpr double kSpeedStep = 0.0005;
constexpr float kSpeedCap = 17.0f;

constexpr float kCameraLead = 120.0f;
constexpr float kCameraLeadPerSpeed = 20.0f;
constexpr float kCameraEasing = 0.05f;
constexpr float kCameraRestY = 550.0f;
constexpr float kCameraTopY = 350.0f;
constexpr float kParallaxBaseY = -200.0f;
constexpr float kShake = 1.0f;

constexpr double kPowerUpSeconds = 30.0;
constexpr int kRainSeedPeriod = 2;

// The specials in which the camera follows the front runner up and down.
bool cameraRises(SpecialKind kind) {
    return kind == SpecialKind::Kite || kind == SpecialKind::Helicopter ||
           kind == SpecialKind::Bottle;
}

}  // namespace

void Stage::update() {
    if (!running_) {
        return;
    }
    endPowerUp();
    // The last member may leave in here: the run stops then (and "gameOver" is posted), and the
    // rest of the frame still runs on the stopped run, so the picture settles where it ended.
    party_->update();
    const int front = party_->windowRight();
    const int rear = party_->windowLeft();
    sequencer_.fillTo(front + kFillAhead);
    walkChunks(front, rear);
    rampSpeed();
    moveCamera();
    for (std::size_t i = parallax_.size(); i-- > 0;) {
        ParallaxEntry& entry = parallax_[i];
        entry.node->x = -(cameraX_ * entry.factorX);
        entry.node->y = kParallaxBaseY - cameraY_ * entry.factorY;
    }
    scenario_->update();
    dropRainSeed();
    // Out of every step: the rain seeds that were caught or fell out of the world go.
    for (StageChunk* chunk : sequencer_.active()) {
        chunk->dropFinishedRainSeeds();
    }
}

void Stage::endPowerUp() {
    if (invincible_ && Mako::frameTotalSeconds() - powerUpStart_ > kPowerUpSeconds) {
        invincible_ = false;
        PlayerStats::setEquippedItem(0);
        party_->hideItemEffects();
    }
}

void Stage::walkChunks(int front, int rear) {
    // Over a copy: a chunk retired during the walk leaves the placed list, and every chunk placed
    // when the walk began is still visited once.
    walk_.assign(sequencer_.active().begin(), sequencer_.active().end());
    for (StageChunk* chunk : walk_) {
        const float right = chunk->x + static_cast<float>(chunk->width);
        if (right < static_cast<float>(front - kRetireBehind)) {
            retire(chunk);
            continue;
        }
        StageChunk*& current = sequencer_.current;
        const float frontX = static_cast<float>(front);
        if (chunk != current && chunk->x < frontX && frontX < right) {
            // Leaving the special's chunks for the ground ends the special.
            if (current != nullptr && current->kind == 2 && chunk->kind != 2) {
                runStats_->specialKind = 0;
                party_->endSpecial();
            }
            current = chunk;
            Mako::printLog("[Stage] current chunk type %i", chunk->kind);
        }
        if (chunk->x > static_cast<float>(front + kReachAhead)) {
            continue;
        }
        for (std::size_t i = 0; i < chunk->entityCount(); ++i) {
            stepEntity(*chunk->entity(i), front, rear);
        }
    }
}

void Stage::stepEntity(Entity& entity, int front, int rear) {
    const float ex = entity.box.x;
    const float er = ex + entity.box.w;
    const auto frontX = static_cast<float>(front);
    const auto rearX = static_cast<float>(rear);
    const bool band = ex <= frontX && er >= static_cast<float>(front - kBandBehind);
    if (!entity.warned && entity.warningDistance > 0.0f && ex < frontX + entity.warningDistance) {
        entity.warn();
    }
    if (!entity.passed && er < rearX) {
        collisionRules_->passed(&entity);
    }
    const bool behind = er < static_cast<float>(front - kRetireBehind);
    if (ex > static_cast<float>(front + kReachAhead) ||
        (behind && !entity.hasTag(EntityTag::Decoration))) {
        entity.setVisible(false);
        return;
    }
    entity.setVisible(true);
    entity.step();
    if (band && er >= rearX) {
        // Members join (and a fan may take a pooled hero's place) during the checks: walk by
        // index and check the bound at every step.
        const std::vector<Hero*>& members = party_->members();
        for (std::size_t m = members.size(); m-- > 0;) {
            if (m >= members.size()) {
                continue;
            }
            Hero* member = members[m];
            member->cameraLag = cameraX_ - member->entity()->box.x;
            collisionRules_->resolve(member->entity(), &entity, invincible_);
        }
    }
    entity.syncSprite();
}

void Stage::retire(StageChunk* chunk) {
    // Things near a chunk's end can be retired with it before the party's rear got past them;
    // the party has got past them all by now.
    for (std::size_t i = 0; i < chunk->entityCount(); ++i) {
        collisionRules_->passed(chunk->entity(i));
    }
    if (sequencer_.current == chunk) {
        sequencer_.current = nullptr;
    }
    sequencer_.remove(chunk);
}

void Stage::rampSpeed() {
    runSpeed = static_cast<float>(static_cast<double>(runSpeed) + kSpeedStep);
    if (runSpeed > kSpeedCap && party_->specialKind() != SpecialKind::Bottle) {
        runSpeed = kSpeedCap;
    }
}

void Stage::moveCamera() {
    const Hero* leader = currentHero();
    if (leader == nullptr) {
        return;
    }
    const Mako::Rect& box = leader->entity()->box;
    const float target = box.centerX() + kCameraLead + runSpeed * kCameraLeadPerSpeed;
    const SpecialKind kind = party_->specialKind();
    if (cameraRises(kind)) {
        cameraY_ -= kCameraEasing * (cameraY_ - box.centerY());
        if (kind == SpecialKind::Bottle) {
            anchorNode_->x = anchorBaseX_ + Mako::MathUtils::randomRange(-kShake, kShake);
            anchorNode_->y = anchorBaseY_ + Mako::MathUtils::randomRange(-kShake, kShake);
        }
    } else {
        anchorNode_->x = anchorBaseX_;
        anchorNode_->y = anchorBaseY_;
        cameraY_ -= kCameraEasing * (cameraY_ - kCameraRestY);
    }
    cameraX_ -= kCameraEasing * (cameraX_ - target);
    cameraY_ = Mako::MathUtils::clamp(cameraY_, kCameraTopY, kCameraRestY);
}

void Stage::dropRainSeed() {
    if (party_->specialKind() != SpecialKind::Rain || rainSeedCounter_ > kRainSeedPeriod) {
        return;
    }
    const int was = rainSeedCounter_++;
    if (was != kRainSeedPeriod) {
        return;
    }
    rainSeedCounter_ = 0;
    if (sequencer_.current != nullptr && currentHero() != nullptr) {
        sequencer_.current->createCoin(currentHero()->entity());
    }
}

}  // namespace Runa
