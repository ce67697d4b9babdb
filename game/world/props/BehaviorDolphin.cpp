// The river dolphin's leap. Main thread only.
#include "game/world/props/BehaviorDolphin.h"

#include <cmath>

#include "engine/anim/SkeletonMovie.h"
#include "engine/audio/SoundChannel.h"
#include "engine/core/FrameClock.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "game/world/entity/Entity.h"
#include "game/world/props/PropParts.h"

namespace Runa {
namespace {

// The body rests this far below the start line and rises this far above its rest.
constexpr float kRestDepth = 150.0f;
constexpr float kLeapHeight = 480.0f;
// Above this height over the start line the leap counts as a high one.
constexpr float kAirborneHeight = 300.0f;
constexpr double kTurnPerFrame = 0.02;

}  // namespace

BehaviorDolphin::BehaviorDolphin() = default;

BehaviorDolphin::~BehaviorDolphin() = default;

void BehaviorDolphin::init() {
    const float centreX = owner->localCenterX();
    buildMovie("boto", centreX, owner->offsetY);
    body_.reset(Mako::createSprite("botoBody.png"));
    body_->centerAnchor();
    body_->x = centreX;
    body_->y = owner->offsetY + owner->box.h * 0.5f;
    // After the movie's root: the body is drawn over the splash.
    owner->sprite()->addChild(body_.get());
    reset();
}

void BehaviorDolphin::lateUpdate() {
    HazardBehavior::lateUpdate();
    Mako::SkeletonMovie& splash = *movie();
    float s = static_cast<float>(std::sin(Mako::frameTotalSeconds()));
    if (s > 0.0f) {
        s = -s;
    }
    const float y = s * kLeapHeight + (owner->startY + kRestDepth);
    owner->box.y = y;
    body_->rotation = static_cast<float>(static_cast<double>(body_->rotation) + kTurnPerFrame);
    // The sprite follows the box, so the movie is moved back against it onto the start line.
    splash.root->y = owner->startY - y;
    if (y > owner->startY) {
        // Back in the water: the splash plays once per high leap.
        if (airborne_) {
            if (!splash.playing) {
                splash.play("idle");
            }
            airborne_ = false;
        }
        body_->rotation = 0.0f;
    }
    if (y < owner->startY - kAirborneHeight) {
        airborne_ = true;
    }
}

void BehaviorDolphin::reset() {
    moveToStart(*owner);
    body_->rotation = 0.0f;
}

void BehaviorDolphin::onWarning() {
    Mako::playSound("sound_dolphin_jump", 1.0f, false);
    HazardBehavior::onWarning();
}

void BehaviorDolphin::onEvent(EntityEvent event, Entity* /*other*/) {
    if (event == EntityEvent::Struck) {
        owner->collidable = false;
    }
}

}  // namespace Runa
