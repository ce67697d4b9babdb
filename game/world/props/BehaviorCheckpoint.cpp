// The kiosk's pictures, its record of members and its counting pop. Main thread only.
#include "game/world/props/BehaviorCheckpoint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameClock.h"
#include "engine/core/StringUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/BitmapText.h"
#include "engine/text/Font.h"
#include "game/world/entity/Entity.h"
#include "game/world/props/PropParts.h"

namespace Runa {
namespace {

// The frames of one counting step, and the frame at which the squash turns to easing back.
constexpr int kPopFrames = 5;
// popTimer_ starts each step at 5 and drops by one each frame. It reaches 3 two frames later, and
// then the squash targets go back to 1.
constexpr int kPopReturn = 3;
constexpr float kSquashWide = 0.9f;
constexpr float kSquashTall = 1.1f;
// At 0.5 the kiosk covers half of the remaining gap each frame: its width goes from 1 to 0.95,
// then to 0.925, on the way to 0.9.
constexpr float kPopEasing = 0.5f;
// The slower rate eases both pictures back to scale 1 after the squash.
constexpr float kReturnEasing = 0.2f;
// This kiosk's picture stands a little low in its frame.
constexpr const char* kLowKiosk = "kyosk.png";
constexpr float kLowKioskDrop = 12.0f;

}  // namespace

BehaviorCheckpoint::BehaviorCheckpoint() = default;
BehaviorCheckpoint::~BehaviorCheckpoint() = default;

void BehaviorCheckpoint::init() {
    Entity& entity = *owner;
    kiosk_.reset(Mako::createSprite(entity.name));
    // Standing on its bottom centre, so that it squashes toward the ground.
    kiosk_->setAnchor(-0.5f, -1.0f);
    entity.sprite()->addChild(kiosk_.get());
    // The kiosk is placed at half its frame's width and at its frame's full height, which is the
    // point its anchor stands on.
    kiosk_->x = kiosk_->frameBox.w / 2.0f;
    kiosk_->y = kiosk_->frameBox.h;
    if (entity.name == kLowKiosk) {
        kiosk_->y += kLowKioskDrop;
    }

    balloon_.reset(Mako::createSprite("balloon_brazil.png"));
    balloon_->centerAnchor();
    // The balloon sits 30 units in from the box's right end, in the sprite's coordinates, since
    // offsetX shifts the box within the sprite.
    balloon_->x = entity.offsetX + entity.box.w - 30.0f;
    entity.sprite()->addChild(balloon_.get());

    counterText_ = std::make_unique<Mako::BitmapText>(Mako::Font::get("small"));
    counterText_->setAlignment(Mako::TextAlignment::Centre);
    balloon_->addChild(counterText_->root());
    counterText_->root()->x = 24.0f;
    counterText_->root()->y = -8.0f;
}

void BehaviorCheckpoint::update() {
    // The balloon's y sways between 20 and 40, with one full sway about every 2.09 seconds (2 pi /
    // 3).
    balloon_->y = static_cast<float>(10.0 * std::sin(3.0 * Mako::frameTotalSeconds()) + 30.0);
    if (popTimer_ >= 1) {
        popTimer_ -= 1;
        if (popTimer_ == kPopReturn) {
            targetA_ = targetB_ = 1.0f;
            easing_ = kReturnEasing;
        }
    }
    // A step starts only when the previous pop has run out. With three recorded, the counter shows
    // 1 at once, 2 five frames later and 3 ten frames later.
    if (popTimer_ == 0 && shownFans_ < fanCount()) {
        shownFans_ += 1;
        popTimer_ = kPopFrames;
        targetA_ = kSquashWide;
        targetB_ = kSquashTall;
        easing_ = kPopEasing;
        counterText_->setText(Mako::toPaddedString(shownFans_, 0));
    }
    // Easing runs every frame, even when no pop is going, so the scales keep closing on their
    // targets.
    ease();
}

void BehaviorCheckpoint::reset() {
    moveToStart(*owner);
    fans_.clear();
    shownFans_ = 0;
    popTimer_ = 0;
    targetA_ = targetB_ = 1.0f;
    // Here the scales snap straight to 1 instead of easing back, so a reset kiosk starts upright.
    kiosk_->scaleX = kiosk_->scaleY = 1.0f;
    balloon_->scaleX = balloon_->scaleY = 1.0f;
    easing_ = kPopEasing;
    visited = false;
    counterText_->setText("0");
}

bool BehaviorCheckpoint::addFan(Entity* entity) {
    // The search runs over at most five entries, so the duplicate check stays cheap.
    if (entity == nullptr || fanCount() >= kMaxFans ||
        std::find(fans_.rbegin(), fans_.rend(), entity) != fans_.rend()) {
        return false;
    }
    fans_.push_back(entity);
    return true;
}

void BehaviorCheckpoint::ease() {
    const float e = easing_;
    kiosk_->scaleX -= e * (kiosk_->scaleX - targetA_);
    kiosk_->scaleY -= e * (kiosk_->scaleY - targetB_);
    // The balloon eases its width toward the kiosk's height target and its height toward the width
    // target. At half the rate, with easing 0.5, it closes a quarter of the gap each frame.
    balloon_->scaleX -= 0.5f * e * (balloon_->scaleX - targetB_);
    balloon_->scaleY -= 0.5f * e * (balloon_->scaleY - targetA_);
}

}  // namespace Runa
