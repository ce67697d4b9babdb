// The hero's motion: run acceleration, gravity, the jump queue, the specials' steering, collision
// reactions, dying and leaving. One fixed step per frame, no time delta. Main thread only.
#include "game/world/cast/Hero.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonMovie.h"
#include "engine/audio/SoundChannel.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtils.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/Sprite.h"
#include "game/world/entity/Entity.h"
#include "game/world/entity/IHeroListener.h"
#include "game/world/entity/Leader.h"
#include "game/world/progress/PlayerStats.h"

namespace Runa {

float runSpeed = 5.0f;

namespace {

Hero* frontRunner = nullptr;

constexpr float kBoxWidth = 40.0f;
constexpr float kBoxHeight = 142.0f;
constexpr float kWarningDistance = 300.0f;
constexpr float kGravity = 0.8f;
// The specials that steer: a held press sinks, a release climbs (see steer()).
constexpr float kSteeringGravity = -0.2f;
constexpr float kSteeringSpeedKept = 0.3f;
constexpr double kSteeringPull = 6.0;
constexpr double kSteeringEase = 0.1;
constexpr float kAirJumpFactor = 0.8f;
constexpr float kFallOutY = 850.0f;
constexpr float kHelicopterFloorY = 790.0f;
constexpr float kCeilingY = 100.0f;
constexpr float kRescueY = 200.0f;
constexpr float kRescueCameraLag = 400.0f;
constexpr float kDyingSpeed = -10.0f;
constexpr float kSplashKick = 4.0f;
constexpr int kCheckpointCooldown = 80;
// The item-7 pull: fans up to this far ahead of the leader fly toward it at this speed.
constexpr float kPullReach = 250.0f;
constexpr double kPullSpeed = 12.0;
constexpr double kHalfPi = 1.57079632679489661923;

// Shop items the hero reads.
constexpr int kItemThirdJump = 2;
constexpr int kItemRescue = 5;
constexpr int kItemPullFans = 7;

bool steers(SpecialKind mode) {
    return mode == SpecialKind::Bottle || mode == SpecialKind::Helicopter ||
           mode == SpecialKind::Kite;
}

// Plain running and the rain jump and raise dust; the other specials do not.
bool runsOnFoot(SpecialKind mode) {
    return mode == SpecialKind::None || mode == SpecialKind::Rain;
}

}  // namespace

Hero* currentHero() {
    return frontRunner;
}

void setCurrentHero(Hero* hero) {
    frontRunner = hero;
    setLeaderEntity(hero != nullptr ? hero->entity() : nullptr);
}

std::unique_ptr<Entity> Hero::create(int character) {
    auto entity = std::make_unique<Entity>();
    entity->setup("hero", EntityTag::Hero, 0.0f, 0.0f, kBoxWidth, kBoxHeight, 0.0f, 0.0f);
    entity->setBehavior(std::unique_ptr<IEntityBehavior>(new Hero(entity.get(), character)));
    entity->warningDistance = kWarningDistance;
    return entity;
}

Hero* Hero::of(const Entity* entity) {
    return entity != nullptr ? dynamic_cast<Hero*>(entity->behavior()) : nullptr;
}

Hero::Hero(Entity* entity, int index) : entity_(entity) {
    // Touches queue up for a few frames at most; room for many keeps the run allocation-free.
    jumpQueue_.reserve(32);
    tutorialActive = PlayerStats::needsTutorial();
    thirdJumpEnabled = PlayerStats::getEquippedItem() == kItemThirdJump;
    buildLook();
    setCharacter(index);
}

Hero::~Hero() {
    removeTutorialSprite();
    if (frontRunner == this) {
        setCurrentHero(nullptr);
    }
}

void Hero::makeLeader() {
    acceleration = 0.06f;
    jumpOffset = 0.0f;
    speedCapOffset = 0.1f;
    showItemEffect();
    leader = true;
}

void Hero::makeFollower() {
    acceleration = Mako::MathUtils::randomRange(0.01f, 0.06f);
    jumpOffset = Mako::MathUtils::randomRange(-5.0f, 4.0f);
    speedCapOffset = Mako::MathUtils::randomRange(-0.06f, 0.07f);
    leader = false;
    hideItemEffect();
}

void Hero::randomizeFan() {
    acceleration = Mako::MathUtils::randomRange(0.01f, 0.06f);
    jumpOffset = Mako::MathUtils::randomRange(-1.0f, 1.0f);
    speedCapOffset = Mako::MathUtils::randomRange(-0.03f, 0.03f);
}

void Hero::startRunning() {
    equippedItem = PlayerStats::getEquippedItem();
    state = HeroState::Running;
    // A pooled hero handed out again may still be in the special it left the party in: it starts
    // plain, so that the party's setMode applies the running special afresh (gravity included).
    backToRunning();
    checkpointCooldown = kCheckpointCooldown;
}

void Hero::queueInput(float x, JumpInput kind) {
    jumpQueue_.push_back({x, kind});
    if (kind == JumpInput::Press) {
        noteTutorialPress();
    }
}

void Hero::jump() {
    if (grounded) {
        if (tutorialActive) {
            tutorialTimer = 20.0f;
        }
        Mako::playChannel(jumpSound_);
        entity_->velocityY = jumpSpeed + jumpOffset;
        grounded = false;
        return;
    }
    if (doubleJumped && thirdJumpEnabled) {
        thirdJump();
    } else {
        doubleJump();
    }
    // Also when no jump was left: the tutorial's second hint answers the attempt.
    if (tutorialActive) {
        tutorialTimer = 10.0f;
    }
}

void Hero::doubleJump() {
    if (grounded || doubleJumped) {
        return;
    }
    Mako::playChannel(doubleJumpSound_);
    doubleJumped = true;
    playAnimation("doublejump");
    entity_->velocityY = (jumpSpeed + jumpOffset) * kAirJumpFactor;
}

void Hero::thirdJump() {
    if (grounded || thirdJumped) {
        return;
    }
    Mako::playChannel(doubleJumpSound_);
    thirdJumped = true;
    playAnimation("doublejump");
    entity_->velocityY = (jumpSpeed + jumpOffset) * kAirJumpFactor;
}

void Hero::setMode(SpecialKind kind) {
    if (kind == mode) {
        return;
    }
    if (steers(kind)) {
        if (kind == SpecialKind::Helicopter && leader) {
            helicopterMovie_->root->visible = true;
            helicopterMovie_->play("idle");
        }
        entity_->accelerationY = kSteeringGravity;
        entity_->velocityY *= kSteeringSpeedKept;
        grounded = false;
        if (kind == SpecialKind::Bottle) {
            playAnimation("bottle");
        } else if (kind == SpecialKind::Kite) {
            playAnimation("gliding");
        } else {
            // Nobody shows a body under the helicopter; the leader shows the helicopter.
            characterMovie_->root->visible = false;
        }
    }
    mode = kind;
}

void Hero::backToRunning() {
    mode = SpecialKind::None;
    entity_->accelerationY = kGravity;
    playAnimation("running");
    characterMovie_->root->visible = true;
    helicopterMovie_->root->visible = false;
}

void Hero::landOn(const Entity& platform) {
    if (!grounded && runsOnFoot(mode)) {
        playAnimation("running");
    }
    entity_->box.y = platform.box.y - entity_->box.h;
    grounded = true;
    entity_->velocityY = 0.0f;
    doubleJumped = false;
    thirdJumped = false;
}

void Hero::die() {
    Mako::playSound("player_fall", 1.0f, false);
    backToRunning();
    state = HeroState::Dying;
    entity_->collidable = false;
    entity_->velocityY = kDyingSpeed;
    playAnimation("dead");
    dustEmitter_->hideAll();
    showEffect("minus");
    if (listener != nullptr) {
        listener->onHeroDied(this);
    }
}

void Hero::fall() {
    backToRunning();
    state = HeroState::Gone;
    entity_->deactivate();
    // A gone hero is updated no more: its particles would hang where it fell.
    hideParticles();
    showEffect("minus");
    if (listener != nullptr) {
        listener->onHeroLeft(this);
    }
}

void Hero::leaveParty() {
    fall();
}

void Hero::explode() {
    entity_->box.y = kRescueY;
    entity_->velocityY = 0.0f;
    transformationMovie_->root->visible = true;
    transformationMovie_->play("explode");
}

void Hero::update() {
    // Also while waiting: puffs already in the air fade out rather than hang there.
    updateEmitters();
    if (state == HeroState::Waiting) {
        pullTowardLeader();
        return;
    }
    if (state == HeroState::Running) {
        Entity& e = *entity_;
        e.velocityX = std::min(e.velocityX + acceleration * runSpeed, speedCapOffset + runSpeed);
        consumeInput();
    }
    checkFallOut();
    animateJump();
    updateLook();
    if (entity_->box.y < kCeilingY) {
        entity_->box.y = kCeilingY;
        entity_->velocityY = 0.0f;
    }
    if (checkpointCooldown >= 1) {
        --checkpointCooldown;
    }
    steer();
    tickTutorial();
}

void Hero::pullTowardLeader() {
    const Hero* front = currentHero();
    if (PlayerStats::getEquippedItem() != kItemPullFans || !entity_->collidable ||
        front == nullptr) {
        return;
    }
    const Mako::Sprite& mine = *entity_->sprite();
    const Mako::Sprite& theirs = *front->entity()->sprite();
    if (mine.x - theirs.x > kPullReach) {
        return;
    }
    const double dx = static_cast<double>(theirs.x) - mine.x;
    const double dy = static_cast<double>(theirs.y) - mine.y;
    if (dx == 0.0 && dy == 0.0) {
        // Already on the leader: there is no direction to move in.
        return;
    }
    // Straight above or below the leader the slope is infinite: the angle is a quarter turn by
    // dy's sign, as the seed pull takes it, so the two pulls move alike.
    const double a = dx != 0.0 ? std::atan(dy / dx) : std::copysign(kHalfPi, dy);
    entity_->box.x = static_cast<float>(entity_->box.x - kPullSpeed * std::cos(a));
    entity_->box.y = static_cast<float>(entity_->box.y - kPullSpeed * std::sin(a));
}

void Hero::consumeInput() {
    if (jumpQueue_.empty() || entity_->box.x < jumpQueue_.front().x) {
        return;
    }
    // One touch a frame: a press and the next one queued together give the jump and, one frame
    // later, the double jump.
    const JumpQueueEntry entry = jumpQueue_.front();
    jumpQueue_.erase(jumpQueue_.begin());
    if (runsOnFoot(mode) && entry.kind == JumpInput::Press) {
        jump();
    }
    pressed = entry.kind != JumpInput::Release;
}

void Hero::checkFallOut() {
    Entity& e = *entity_;
    if (mode == SpecialKind::Helicopter) {
        if (e.box.y > kHelicopterFloorY) {
            e.box.y = kHelicopterFloorY;
            e.velocityY = 0.0f;
        }
        return;
    }
    if (e.box.y <= kFallOutY) {
        return;
    }
    const bool alive = state != HeroState::Dying && state != HeroState::Gone;
    if (equippedItem == kItemRescue && alive && cameraLag < kRescueCameraLag) {
        explode();
    } else {
        fall();
    }
}

void Hero::animateJump() {
    const bool plain = !grounded && !doubleJumped && mode == SpecialKind::None;
    if (entity_->velocityY < 0.0f && !ascending) {
        ascending = true;
        if (plain) {
            playAnimation("ascending");
        }
    } else if (entity_->velocityY >= 0.0f && ascending) {
        ascending = false;
        if (plain) {
            playAnimation("descending");
        }
    }
}

void Hero::steer() {
    Entity& e = *entity_;
    if (!steers(mode)) {
        characterMovie_->root->rotation = 0.0f;
        helicopterMovie_->root->rotation = 0.0f;
        return;
    }
    // Eased toward -k: with the steering gravity of -0.2 the vertical speed settles near 4.2
    // (sinking) while a press is held and near -7.8 (climbing) once it is released.
    const double k = pressed ? -kSteeringPull : kSteeringPull;
    const double heading = std::atan2(static_cast<double>(e.velocityY), e.velocityX);
    if (mode == SpecialKind::Helicopter) {
        if (leader) {
            confettiEmitter_->emitOne();
        }
        float& r = helicopterMovie_->root->rotation;
        r = static_cast<float>(r - kSteeringEase * (r - 0.3 * heading));
    } else if (mode == SpecialKind::Kite) {
        float& r = characterMovie_->root->rotation;
        r = static_cast<float>(r - kSteeringEase * (r - 0.5 * heading));
    }
    e.velocityY = static_cast<float>(e.velocityY - kSteeringEase * (e.velocityY + k));
}

void Hero::reset() {
    effectMovie_->root->visible = false;
    hideItemEffect();
    // Out of the run (a party's reset deactivates it): nothing may hang where it last ran.
    hideParticles();
    entity_->collidable = true;
    state = HeroState::Waiting;
    entity_->velocityX = entity_->velocityY = 0.0f;
    entity_->accelerationX = entity_->accelerationY = 0.0f;
    pressed = false;
    doubleJumped = false;
    thirdJumped = false;
    playAnimation("idle");
    jumpQueue_.clear();
}

void Hero::onEvent(EntityEvent event, Entity* other) {
    switch (event) {
        case EntityEvent::Land:
            if (other != nullptr) {
                landOn(*other);
            }
            break;
        case EntityEvent::Crash:
        case EntityEvent::Soak:
            die();
            break;
        case EntityEvent::ReachFan:
            if (listener != nullptr) {
                Hero* fan = Hero::of(other);
                if (fan == nullptr) {
                    Mako::printLog("[Hero] a fan was reached that is no character; ignored");
                    break;
                }
                listener->onHeroJoined(this, fan);
            }
            break;
        case EntityEvent::Splash:
            grounded = false;
            entity_->velocityX = 0.0f;
            entity_->velocityY -= kSplashKick;
            break;
        default:
            break;
    }
}

}  // namespace Runa
