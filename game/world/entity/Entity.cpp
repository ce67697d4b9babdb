// Entities: setup, the motion step, the sprite sync and the flag transitions. Main thread only.
#include "game/world/entity/Entity.h"

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace Runa {

// The sprite exists from construction on, so step, syncSprite, reset and the other methods use it
// without a null check.
Entity::Entity() : sprite_(std::make_unique<Mako::Sprite>()) {}

Entity::~Entity() {
    // behavior_ is declared after sprite_, so the default reverse-order destruction would also
    // delete it first; the explicit reset keeps that order visible in the code.
    behavior_.reset();
    // The sprite's destructor detaches it from whichever node holds it.
    sprite_.reset();
}

void Entity::setup(const std::string& entityName, int entityTag, float x, float y, float w, float h,
                   float boxOffsetX, float boxOffsetY) {
    name = entityName;
    tag = entityTag;
    box = {x, y, w, h};
    offsetX = boxOffsetX;
    offsetY = boxOffsetY;
    // The start position comes only from setup; later moves of the box never change where reset
    // returns it.
    startX = x;
    startY = y;
}

void Entity::setBehavior(std::unique_ptr<IEntityBehavior> behavior) {
    if (behavior == nullptr) {
        Mako::printLog("[Entity] \"%s\": no behaviour given; none attached", name.c_str());
        return;
    }
    if (behavior_ != nullptr) {
        Mako::printLog("[Entity] \"%s\" already has a behaviour; the new one is dropped",
                       name.c_str());
        return;
    }
    // The owner is set before init so init can already reach the entity; a refused behaviour is
    // deleted when the parameter goes out of scope.
    behavior->owner = this;
    behavior_ = std::move(behavior);
    behavior_->init();
}

void Entity::setImage(const std::string& frameName) {
    if (!frameName.empty()) {
        Mako::setFrame(sprite_.get(), frameName);
    }
}

void Entity::step() {
    if (!active) {
        return;
    }
    if (!isStatic) {
        // The position moves with the previous frame's velocity, then the velocity takes the
        // acceleration: the jump and knock-away arcs are drawn for this order.
        box.x += velocityX;
        // Example: y 100, velocityY -5, accelerationY 1 gives y 95 with velocity -4, then y 91
        // with velocity -3.
        box.y += velocityY;
        velocityX += accelerationX;
        velocityY += accelerationY;
    }
    if (behavior_ != nullptr) {
        behavior_->update();
    }
}

void Entity::syncSprite() {
    if (!active) {
        return;
    }
    // Example: box x 40 with offsetX 8 puts the sprite at x 32.
    sprite_->x = box.x - offsetX;
    sprite_->y = box.y - offsetY;
    if (behavior_ != nullptr) {
        behavior_->lateUpdate();
    }
}

void Entity::reset() {
    box.x = startX;
    box.y = startY;
    collidable = true;
    warned = false;
    passed = false;
    // shown_ is cleared without hiding the sprite, so the next setVisible(false) is skipped and
    // only setVisible(true) starts tracking again.
    shown_ = false;
    velocityX = velocityY = 0.0f;
    accelerationX = accelerationY = 0.0f;
    active = true;
    sprite_->visible = true;
    if (behavior_ != nullptr) {
        behavior_->reset();
    }
}

void Entity::activate() {
    active = true;
    sprite_->visible = true;
}

void Entity::deactivate() {
    active = false;
    collidable = false;
    sprite_->visible = false;
}

void Entity::warn() {
    if (warned || !collidable || !active) {
        return;
    }
    // warned is set before onWarning runs, so a warn reached again from inside the behaviour
    // returns at once.
    warned = true;
    if (behavior_ != nullptr) {
        behavior_->onWarning();
    }
}

void Entity::setVisible(bool visible) {
    if (visible != shown_) {
        shown_ = visible;
        sprite_->visible = visible;
    }
}

void Entity::sendEvent(EntityEvent event, Entity* other) {
    if (behavior_ != nullptr) {
        behavior_->onEvent(event, other);
    }
}

float Entity::localCenterX() const {
    // Example: offsetX 8 and box width 20 give 18.
    return offsetX + box.w * 0.5f;
}

float Entity::localBottom() const {
    return offsetY + box.h;
}

}  // namespace Runa
