// The market tent: its roof and packs, the fair's start and the bursts. Main thread only.
#include "game/world/props/BehaviorTent.h"

#include "engine/anim/SkeletonMovie.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "game/world/entity/Entity.h"
#include "game/world/props/PropParts.h"

namespace Runa {
namespace {

constexpr const char* kFrontRoofs[] = {"tent01.png", "tent05.png", "tent06.png"};
constexpr const char* kBackRoofs[] = {"tent02.png", "tent03.png", "tent04.png"};
constexpr int kRoofCount = 3;
constexpr int kFrontLayer = 2;
// A character standing in the tent bursts it again after this many more contacts.
constexpr int kHitsPerBurst = 6;

struct PackPlace {
    float x;
    float y;
};
constexpr PackPlace kPackPlaces[] = {{130.0f, 100.0f}, {150.0f, 110.0f}, {180.0f, 120.0f}};

// Shared by every tent of the process and never reset, so the tents of one chunk differ and a new
// stage's tents go on where the last stage's left off.
int tentRoofIndex = 0;
int tentPackCounter = 0;

}  // namespace

BehaviorTent::BehaviorTent() = default;

BehaviorTent::~BehaviorTent() {
    if (motionMovie_ != nullptr) {
        motionMovie_->listener = nullptr;
    }
}

void BehaviorTent::init() {
    Entity& entity = *owner;
    const bool front = entity.layerType == kFrontLayer;
    roofImage_ = (front ? kFrontRoofs : kBackRoofs)[tentRoofIndex];
    packVariant_ = tentPackCounter % 2;
    const char* pack = packVariant_ == 0 ? "tentPackFruits" : "tentPackPastel";

    motionMovie_ = createPropMovie(entity, "tentMotion", 0.0f, 0.0f, this);
    motionMovie_->play("idle");
    for (const PackPlace& place : kPackPlaces) {
        addPack(pack, place.x, place.y);
    }
    splashMovie_ = createPropMovie(entity, "tentSplashPack", 150.0f, 100.0f, nullptr);
    hangRoof();
    if (front) {
        // Added again it moves to the end: the front tent hides its packs and splash.
        entity.sprite()->addChild(motionMovie_->root);
    }

    tentPackCounter += 1;
    tentRoofIndex = (tentRoofIndex + 1) % kRoofCount;
}

void BehaviorTent::update() {
    for (auto pack = packs_.rbegin(); pack != packs_.rend(); ++pack) {
        (*pack)->update();
    }
    splashMovie_->update();
    motionMovie_->update();
}

void BehaviorTent::reset() {
    hitFlag_ = false;
    motionMovie_->play("idle");
    owner->deactivate();
    hitCount_ = 0;
}

void BehaviorTent::onEvent(EntityEvent event, Entity* /*other*/) {
    if (event == EntityEvent::SpecialStart) {
        owner->activate();
        owner->collidable = true;
    } else if (event == EntityEvent::TentHit) {
        explode();
    }
}

void BehaviorTent::onAnimationComplete(Mako::SkeletonMovie* /*movie*/,
                                       const std::string& /*animationName*/) {
    motionMovie_->play("idle");
}

void BehaviorTent::addPack(const std::string& skeleton, float x, float y) {
    packs_.push_back(createPropMovie(*owner, skeleton, x, y, nullptr));
}

void BehaviorTent::hangRoof() {
    // The movie's slot nodes own what hangs under them, so the roof goes with the movie.
    Mako::Sprite* roof = Mako::createSprite(roofImage_);
    if (!motionMovie_->slotNodes.empty()) {
        motionMovie_->slotNodes.front()->addChild(roof);
        return;
    }
    Mako::printLog(
        "[BehaviorTent] \"tentMotion\" has no slot to carry the roof; it hangs on the "
        "movie's root");
    motionMovie_->root->addChild(roof);
}

void BehaviorTent::explode() {
    if (hitCount_ == 0) {
        const char* burst = packVariant_ == 1 ? "explodePastel" : "explodeFruits";
        // One pack per burst: the frontmost that is not bursting already.
        for (auto pack = packs_.rbegin(); pack != packs_.rend(); ++pack) {
            if (!(*pack)->playing) {
                (*pack)->play(burst);
                break;
            }
        }
        if (!splashMovie_->playing) {
            splashMovie_->play("explodeSplash");
        }
        const Mako::SkeletonAnimation* current = motionMovie_->currentAnimation;
        if (current != nullptr && current->name == "idle") {
            motionMovie_->play("broken");
        }
    }
    const bool wraps = hitCount_ >= kHitsPerBurst - 1;
    hitCount_ = wraps ? 0 : hitCount_ + 1;
    hitFlag_ = true;
}

}  // namespace Runa
