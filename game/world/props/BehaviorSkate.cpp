// The skateboard's roll, rumble and spin. Main thread only.
#include "game/world/props/BehaviorSkate.h"

#include "engine/audio/SoundChannel.h"
#include "engine/scene/Sprite.h"
#include "game/world/entity/Entity.h"
#include "game/world/props/PropParts.h"

namespace Runa {
namespace {

// The same name both starts the rumble on warning and stops it on Struck.
constexpr const char* kRumble = "sound_skate";
constexpr float kRoll = 5.0f;
// About 5.7 degrees a frame, so a full turn takes roughly 63 frames.
constexpr double kSpinPerFrame = 0.1;

}  // namespace

void BehaviorSkate::update() {
    if (owner->collidable) {
        owner->box.x -= kRoll;
        return;
    }
    // Once hit, this code no longer moves the box: only the sprite's rotation changes here.
    Mako::Sprite& board = *owner->sprite();
    board.rotation = static_cast<float>(static_cast<double>(board.rotation) + kSpinPerFrame);
}

void BehaviorSkate::reset() {
    moveToStart(*owner);
    owner->warningDistance = kHazardWarningDistance;
    // The image is set again and the rotation cleared, undoing the spin left from the last
    // placement.
    owner->setImage("obstacle_skate.png");
    owner->sprite()->rotation = 0.0f;
}

void BehaviorSkate::onWarning() {
    Mako::playSound(kRumble, 1.0f, false);
    postWarning(*owner);
}

void BehaviorSkate::onEvent(EntityEvent event, Entity* /*other*/) {
    // Struck is the only event handled; any other leaves the rumble playing.
    if (event == EntityEvent::Struck) {
        Mako::stopSound(kRumble);
    }
}

}  // namespace Runa
