// The behaviour an entity may carry: what the entity calls on it as it is stepped, reset, warned
// and sent events. Main thread only.
#pragma once

#include "game/world/entity/EntityEvent.h"

namespace Runa {

class Entity;

// One behaviour belongs to one entity, which owns it from Entity::setBehavior on and deletes it
// with itself (a character is the behaviour of its own entity, so deleting that entity deletes
// the character; the behaviour's destructor must not delete its owner). Every operation has an
// empty default; a behaviour overrides what it needs. A behaviour that must hear the end of a
// play-once animation also derives from Mako::ISkeletonMovieListener.
class IEntityBehavior {
  public:
    virtual ~IEntityBehavior() = default;

    // Once, from Entity::setBehavior, after the creator has set what init reads (tag, box, name).
    virtual void init() {}
    // Every step of an active entity, after its motion (static entities too).
    virtual void update() {}
    // Every sprite sync of an active entity, after the sprite was placed at the box.
    virtual void lateUpdate() {}
    // At the end of every Entity::reset, active or not.
    virtual void reset() {}
    // At most once per activation, when the party comes within the entity's warning distance.
    virtual void onWarning() {}
    // `other` is the other entity of the event (see EntityEvent), not owned; null for
    // SpecialStart.
    virtual void onEvent(EntityEvent event, Entity* other) {
        (void)event;
        (void)other;
    }

    // The entity this behaviour belongs to; set by Entity::setBehavior, not owned.
    Entity* owner = nullptr;
};

}  // namespace Runa
