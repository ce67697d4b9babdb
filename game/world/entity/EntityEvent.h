// The events an entity's behaviour hears through IEntityBehavior::onEvent: who sends each and what
// the other entity is. Main thread only.
#pragma once

namespace Runa {

// The codes are fixed (there is no 8); the receiver decides what a code means to it.
enum class EntityEvent : int {
    Land = 0,      // to a character that came down on a platform from above; other: the platform
    Crash = 1,     // to a character that ran into an obstacle or hazard; other: the obstacle
    Struck = 2,    // to an obstacle or hazard a character ran into; other: the character's entity
    ReachFan = 3,  // to a character that reached a waiting fan; other: the fan's entity
    Collect = 4,   // to a seed, can or rain seed a character collected; other: the character's
    TentHit = 5,   // to a market tent a character ran into; other: the character's entity
    Soak = 6,      // from a hydrant just broken to the character; other: the hydrant's entity
    Splash = 7,    // from an already broken hydrant to the character; other: the hydrant's
    SpecialStart = 9,  // to every entity of every placed chunk when the fair starts; other: null
};

}  // namespace Runa
