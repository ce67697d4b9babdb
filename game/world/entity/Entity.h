// An object of a run that moves, collides or reacts: one scene node, a collision box in world
// units, a per-frame motion step, the flags the stage reads, and an optional behaviour. Main
// thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "game/world/entity/EntityEvent.h"
#include "game/world/entity/EntityTag.h"
#include "game/world/entity/IEntityBehavior.h"

namespace Mako {
class Sprite;
}

namespace Runa {

// The entity knows no game rule. Level chunks own the entities of their file; a character owns
// nothing of its entity but is owned by it (it is the entity's behaviour). The owner deletes the
// entity; the entity's sprite may hang in any scene node meanwhile, and is detached from it when
// the entity goes, so the owner must delete the entity before the node holding its sprite.
//
// Flags: reset returns the entity to its start, active, collidable, not warned, not passed;
// deactivate takes it out of stepping, collisions and drawing; activate brings back stepping and
// drawing but not collisions (the next reset does).
class Entity {
  public:
    // An empty sprite, a box (0, 0, 0, 0), active and collidable, no behaviour.
    Entity();
    // Deletes the behaviour first (it may still use the sprite), then detaches and deletes the
    // sprite with its children.
    ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // The node drawn for the entity; owned, exists for the entity's whole life.
    Mako::Sprite* sprite() const { return sprite_.get(); }
    // The attached behaviour, owned; null until setBehavior.
    IEntityBehavior* behavior() const { return behavior_.get(); }
    // The visibility last asked for through setVisible (false again after reset, whatever the
    // sprite shows).
    bool shown() const { return shown_; }
    bool hasTag(EntityTag t) const { return tag == static_cast<int>(t); }

    // Copies name and tag; box := (x, y, w, h); the offsets; start := (x, y). layerType and
    // zIndex are left to the creator.
    void setup(const std::string& entityName, int entityTag, float x, float y, float w, float h,
               float boxOffsetX, float boxOffsetY);
    void setup(const std::string& entityName, EntityTag entityTag, float x, float y, float w,
               float h, float boxOffsetX, float boxOffsetY) {
        setup(entityName, static_cast<int>(entityTag), x, y, w, h, boxOffsetX, boxOffsetY);
    }
    // Takes the behaviour, sets its owner and calls its init. Called once, after setup and after
    // the creator has set what init reads. A behaviour is never replaced: a second one (or null)
    // is refused with a log line and deleted.
    void setBehavior(std::unique_ptr<IEntityBehavior> behavior);
    // Gives the sprite the sprite frame of that name; an empty name leaves the sprite without one.
    void setImage(const std::string& frameName);

    // The motion step: nothing while inactive; otherwise, unless static, the box moves by the
    // velocity and then the velocity takes the acceleration; then the behaviour's update (static
    // entities get it too).
    void step();
    // While active: sprite position := box position - offset, then the behaviour's lateUpdate.
    void syncSprite();
    // Back to the start position at rest; collidable, not warned, not passed, active, the sprite
    // visible, shown false; then the behaviour's reset. isStatic, warningDistance, tag, the layer
    // fields and the box size stay.
    void reset();
    // active and the sprite visible; collidable is left as it is.
    void activate();
    // Not active, not collidable, the sprite hidden.
    void deactivate();
    // Fires the behaviour's onWarning once per activation, only while collidable and active.
    void warn();
    // Touches the sprite only when `visible` differs from the last request (shown), whatever the
    // sprite's own state: right after reset, setVisible(false) leaves the sprite visible, so an
    // entity placed ahead of the stage's window stays drawn until it first enters the window.
    void setVisible(bool visible);
    // The behaviour's onEvent; nothing without a behaviour.
    void sendEvent(EntityEvent event, Entity* other);

    // The box centre in sprite coordinates: offsetX + w / 2.
    float localCenterX() const;
    // The box bottom in sprite coordinates: offsetY + h.
    float localBottom() const;

    // Collision box in world units: top-left x, y (y grows downward), width, height.
    Mako::Rect box;
    // Sprite-frame name given by the level chunk.
    std::string name;
    // Stepped and its sprite synced only while set.
    bool active = true;
    // Warnings and collisions consider the entity only while set.
    bool collidable = true;
    // The warning of the current activation has fired.
    bool warned = false;
    // The party got past the entity and the passed rule ran.
    bool passed = false;
    // The box is not moved by the motion step.
    bool isStatic = false;
    // How far ahead of the party front the warning fires; 0 or less: never.
    float warningDistance = 0.0f;
    // The kind of entity (EntityTag), as the chunk file gave it.
    int tag = 0;
    // The chunk's "type" and "zIndex": they pick the drawing layer.
    int layerType = 0;
    int zIndex = 0;
    // The character index 1 to 10 of a character's entity; 0 for every other entity.
    int character = 0;
    // The box's position inside the sprite image: sprite position = box position - offset.
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    // World units per frame.
    float velocityX = 0.0f;
    float velocityY = 0.0f;
    // World units per frame, added to the velocity every frame.
    float accelerationX = 0.0f;
    float accelerationY = 0.0f;
    // The box position reset restores; chunk-local for a chunk's entities.
    float startX = 0.0f;
    float startY = 0.0f;

  private:
    std::unique_ptr<Mako::Sprite> sprite_;
    std::unique_ptr<IEntityBehavior> behavior_;
    bool shown_ = false;
};

}  // namespace Runa
