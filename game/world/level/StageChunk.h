// One level chunk: a short hand-made stretch of street read from its level file, with every thing
// on it (platforms, decorations, obstacles, hazards, seeds, cans, kiosks, tents, waiting fans),
// moved, shown, hidden and reset as the run places it ahead of the party and retires it behind.
// Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "game/world/entity/EntityEvent.h"

namespace Mako {
class Sprite;
}

namespace Runa {

class Entity;
class Hero;
class IEntityBehavior;

// Owned by its pool in the chunk sequencer, for the life of the stage. A chunk is loaded once;
// afterwards it moves between its pool (its sprites detached) and the ground (reset, positioned,
// its sprites in the stage's layers).
//
// The level file is a JSON object:
//   "canvas": {"width", "height"}   integers; width (1 to 1000000) is the length along x
//   "layers": [{"entities": [...]}] only the first layer is read
// and each entity:
//   "bounds": {"x", "y", "w", "h"}  the collision box, chunk-local, y downward
//   "offset": {"x", "y"}            the box's place inside the picture
//   "type"                          optional, 0; 2 draws the entity in front of the party
//   "zIndex"                        optional, 0; a platform's layer: 0 back, 1 upper, else objects
//   "name"                          the picture of a decoration, platform, ball or skateboard
//   "tag"                           the kind of thing (EntityTag)
// Numbers are whole (a fraction is cut toward zero), keys are matched ignoring case and others are
// ignored. A text that does not parse or lacks a required key is refused as a whole (load returns
// false, with a log line naming the chunk and the key): half a chunk could lack its ground.
//
// Rain seeds made during the rain special are added after the file's things. A seed that was
// collected or fell out of the world is dropped (dropFinishedRainSeeds); every seed is dropped
// when the chunk leaves the ground or is placed again, since none can be seen or caught then.
class StageChunk {
  public:
    // The stage's layers, not owned; they outlive the chunk's entities' sprites. The character
    // of the next waiting fan is drawn anew (2 to 7).
    StageChunk(Mako::Sprite* backLayer, Mako::Sprite* platformLayer, Mako::Sprite* objectLayer,
               Mako::Sprite* frontLayer);
    // Deletes every entity, last first (a waiting fan's character with its entity).
    ~StageChunk();
    StageChunk(const StageChunk&) = delete;
    StageChunk& operator=(const StageChunk&) = delete;

    // Reads the level file's text and creates its things, each with its behaviour. False (with a
    // log line, nothing created) when the text is empty, does not parse or lacks a required key.
    // Called once, on a new chunk.
    bool load(const std::string& text);

    // The chunk's place: every entity's box moves to the place plus its start position (which
    // stays chunk-local).
    void setPosition(float chunkX, float chunkY);
    // Hangs every sprite in its layer, then gives each entity one step and one sprite sync at its
    // new place. Layers: decorations at the back; then "type" 2 in front; then platforms by their
    // zIndex (0 back, 1 upper platforms, other objects); everything else with the objects.
    void activate();
    // Takes every sprite out of its layer and drops the rain seeds.
    void deactivate();
    // Drops the rain seeds, puts every entity back at its start, and draws new motion for every
    // waiting fan (last first).
    void reset();
    // Sends the event to every entity, last first.
    void sendEvent(EntityEvent event, Entity* other);

    // A rain seed above `at` (a character's entity, not kept): somewhere from its box x to 599
    // units ahead, 0 to 19 units above the world's top, falling under its own pull; its sprite
    // goes into the upper platform layer. Nothing, with a log line, for a null entity.
    void createCoin(const Entity* at);
    // Deletes the rain seeds that were collected (their burst ended) or fell out of the world.
    // Call it where no entity of the chunk is being stepped.
    void dropFinishedRainSeeds();

    // Every entity in file order, the waiting fans' included, then the rain seeds. Owned.
    std::size_t entityCount() const { return entities_.size(); }
    Entity* entity(std::size_t i) const { return entities_[i].get(); }
    std::size_t rainSeedCount() const { return entities_.size() - fileEntityCount_; }
    // The characters made for the file's waiting fans (each owned by its entity).
    const std::vector<Hero*>& waitingFans() const { return waitingFans_; }
    // The layer an entity's sprite goes into (see activate).
    Mako::Sprite* layerFor(const Entity& entity) const;
    // A new behaviour for a thing of `tag` (EntityTag); null for decorations, platforms, waiting
    // fans (a character is made for them) and unknown tags.
    static std::unique_ptr<IEntityBehavior> behaviorFor(int tag);

    // The name of the level file, for log lines; set by the sequencer before load.
    std::string name;
    // The canvas: the length the chunk takes along x, and its height (kept, not used).
    int width = 0;
    int height = 0;
    // 0 a normal chunk, 1 a can chunk, 2 a special chunk: written by the sequencer when placed.
    int kind = 0;
    // The chunk's position in its list of the city's level definition.
    int index = 0;
    // The chunk's world position.
    float x = 0.0f;
    float y = 0.0f;

  private:
    void dropRainSeeds();

    Mako::Sprite* backLayer_;      // not owned
    Mako::Sprite* platformLayer_;  // not owned
    Mako::Sprite* objectLayer_;    // not owned
    Mako::Sprite* frontLayer_;     // not owned
    std::vector<std::unique_ptr<Entity>> entities_;
    std::vector<Hero*> waitingFans_;  // owned by their entities
    // The entities made from the file; the rain seeds follow them.
    std::size_t fileEntityCount_ = 0;
};

}  // namespace Runa
