// The kinds of entity, as level-chunk files write them in "tag" and as characters mark their own
// entity. Main thread only.
#pragma once

namespace Runa {

// An entity keeps its tag as the int the chunk file gave (any value may arrive from a file); a
// value outside this list makes a plain entity. Compare with Entity::hasTag.
enum class EntityTag : int {
    Decoration = 0,
    Platform = 1,
    Cone = 2,
    Coin = 3,        // a seed
    Checkpoint = 4,  // a kiosk
    Castle = 5,      // a sand castle
    Ball = 6,
    Skate = 7,
    Hydrant = 8,
    Dove = 9,
    Can = 10,
    TelephoneBooth = 11,
    Bucket = 12,
    Kite = 13,
    Tent = 14,
    ParkingBike = 15,
    ParkBench = 16,
    Dumpster = 17,
    Stump = 18,
    Boat = 19,
    Bush = 20,
    Dolphin = 21,
    Parrot = 22,
    Hero = 1000,  // a character: the runners and the waiting fans
};

}  // namespace Runa
