// The run's rules for a character touching a thing of the street, and for the party getting past
// one: the sounds, the events both sides hear, the seeds, fans and specials, and the missions they
// count. Main thread only.
#pragma once

namespace Runa {

class Entity;
class RunStats;

// Owned by the stage, which calls resolve for every party member against every thing near the
// party's front, and passed for every thing the party has left behind. The rules keep no state of
// their own: what a thing remembers (passed, a kiosk's visitors, a tent's burst, a fan still
// waiting) lives on the thing and is cleared when its chunk is placed again.
class CollisionRules {
  public:
    // The run statistics the rules feed; not owned, must outlive the rules (null: nothing is
    // counted in them).
    explicit CollisionRules(RunStats* runStats);

    // A party member's entity `a` (a character) against a chunk's entity `b`. With the shop item
    // 7 a waiting fan less than 100 units ahead of the member (or anywhere behind) joins without
    // being touched. Otherwise, when the boxes overlap: pickups (seeds, cans, kiosks, platforms
    // to land on, waiting fans) always work; obstacles and hazards only while not `invincible`
    // (the timed power-up). Neither side is kept.
    void resolve(Entity* a, Entity* b, bool invincible);
    // The party left `e` behind: once per placement of its chunk, it counts the mission of getting
    // past its kind (doves, buckets, stumps, dolphins, macaws, and Argentinian fans left waiting),
    // unless a member ran into it (a thing struck, a fan who joined: no longer collidable).
    void passed(Entity* e);

    RunStats* runStats = nullptr;

  private:
    // The touch of a kiosk: counted once per placement; each of five different members frees a
    // fan there, if it has been running long enough.
    void reachCheckpoint(Entity* a, Entity* b);
    // The obstacles' and hazards' table.
    void hit(Entity* a, Entity* b);
};

}  // namespace Runa
