// A run's counts and the missions they raise; the per-city bests in the key-value store. Main
// thread only.
#include "game/world/stage/RunStats.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/StringUtils.h"
#include "engine/platform/Platform.h"
#include "game/world/progress/MissionManager.h"

namespace Runa {

namespace {

// The city numbers match RunStats::city; each one also indexes kFansKeys at city - 1 and keys
// bestParty from 1 to 4.
constexpr int kCityRio = 1;
constexpr int kCitySaoPaulo = 2;
constexpr int kCityBrasilia = 3;
constexpr int kCityManaus = 4;
// fansByCharacter gets keys 1 to this count in the constructor.
constexpr int kCharacters = 9;
// The specialKind value for the kite; addSeeds' 50-seed mission counts only while it runs.
constexpr int kSpecialKite = 1;
// Each fan gained is worth this many points in checkScore, beside one per seed.
constexpr int kPointsPerFan = 10;

// The nationalities whose fans count toward a mission, by character, once the process has seen
// that many of them join.
void raiseNationality(int character, int count) {
    // A mission is raised only when a character's count equals its target exactly. Characters 1, 2
    // and 6 have no nationality mission.
    switch (character) {
        case 3:
            if (count == 15) {
                MissionManager::increase("dutch");
            }
            break;
        case 4:
            if (count == 20) {
                MissionManager::increase("french");
            }
            break;
        case 5:
            if (count == 15) {
                MissionManager::increase("argentinian");
            }
            break;
        case 7:
            if (count == 20) {
                MissionManager::increase("italian");
            }
            break;
        case 8:
            if (count == 10) {
                MissionManager::increase("japanese");
            }
            break;
        case 9:
            if (count == 15) {
                MissionManager::increase("spanish");
            }
            break;
        default:
            break;
    }
}

}  // namespace

// Filling every key up front lets changeParty read bestParty for all four cities, and the
// nationality counts, without a missing entry.
RunStats::RunStats() {
    for (int character = 1; character <= kCharacters; ++character) {
        fansByCharacter[character] = 0;
    }
    for (int c = kCityRio; c <= kCityManaus; ++c) {
        bestParty[c] = 0;
    }
}

void RunStats::reset() {
    seeds = 0;
    partySize = 1;
    fansGained = 0;
    specialsUsed = 0;
    specialKind = 0;
}

// The new size is the current size plus delta, so partySize 9 with delta +1 becomes 10 and raises
// party_size_1.
void RunStats::addFans(int delta, int character) {
    changeParty(partySize + delta, delta, character);
}

// The size is taken as given while delta stays 1, so fansGained grows even when a handed-over hero
// keeps the party's size.
void RunStats::fanJoined(int character, int members) {
    changeParty(members, 1, character);
}

// However far the count fell, it goes through as a single -1. For example, partySize 5 with
// members 4 calls changeParty(4, -1, -1).
void RunStats::memberLeft(int members) {
    if (members != partySize) {
        changeParty(members, -1, -1);
    }
}

void RunStats::changeParty(int size, int delta, int character) {
    partySize = size;
    // Only growth adds to fansGained; shrinking never takes fans back off the score.
    if (delta >= 1) {
        fansGained += delta;
    }
    if (partySize < 0) {
        partySize = 0;
    }
    // Skipped for -1, which memberLeft always passes with character -1, so no key -1 is written or
    // checked.
    if (delta != -1) {
        fansByCharacter[character] += delta;
    }
    // The best is kept under the run's city, which the stage writes before any fan can join.
    if (partySize > bestParty[city]) {
        bestParty[city] = partySize;
    }
    // Also when the party shrinks back to ten.
    if (partySize == 15) {
        MissionManager::increase("party_size_2");
    } else if (partySize == 10) {
        MissionManager::increase("party_size_1");
    }
    if (delta != -1) {
        raiseNationality(character, fansByCharacter[character]);
    }
    // The weakest city's best decides. For bests 12, 10, 15 and 30 the smallest is 10, so only
    // fans_all_cities is raised, and it is raised again at every later party change.
    int smallest = bestParty[kCityRio];
    for (int c = kCitySaoPaulo; c <= kCityManaus; ++c) {
        smallest = std::min(smallest, bestParty[c]);
    }
    if (smallest >= 10) {
        MissionManager::increase("fans_all_cities");
    }
    if (smallest >= 20) {
        MissionManager::increase("fans_all_cities_2");
    }
}

// From 500 seeds up, only the highest band reached is raised. Below 500 only the exact totals 50,
// 100 and 200 count, so 640 seeds raises seeds_3.
void RunStats::addSeeds(int n) {
    seeds += n;
    // Every seed inside a band raises its mission again; the mission stops counting at its target.
    if (seeds >= 1000) {
        MissionManager::increase("seeds_7");
    } else if (seeds >= 900) {
        MissionManager::increase("seeds_6");
    } else if (seeds >= 800) {
        MissionManager::increase("seeds_5");
    } else if (seeds >= 700) {
        MissionManager::increase("seeds_4");
    } else if (seeds >= 500) {
        MissionManager::increase("seeds_3");
    } else if (seeds == 50) {
        if (specialKind == kSpecialKite) {
            MissionManager::increase("coins_special_rio");
        }
    } else if (seeds == 100) {
        MissionManager::increase("seeds_1");
    } else if (seeds == 200) {
        MissionManager::increase("seeds_2");
    }
}

// The argument is ignored: each call counts one Rio checkpoint, and nothing counts outside Rio.
void RunStats::addCheckpoint(int /*n*/) {
    if (city == kCityRio) {
        MissionManager::increase("checkpoints_rio_1");
    }
}

void RunStats::useSpecial(int bottle) {
    specialsUsed += 1;
    // Only the run's first special counts for the city's mission, and only if it is the city's own
    // special. specialsUsed restarts at 0 with reset.
    if (specialsUsed == 1 && bottle == 0) {
        switch (city) {
            case kCityRio:
                MissionManager::increase("special_rio");
                break;
            case kCitySaoPaulo:
                MissionManager::increase("special_sp");
                break;
            case kCityBrasilia:
                MissionManager::increase("special_brasilia");
                MissionManager::increase("special_brasilia_2");
                break;
            case kCityManaus:
                MissionManager::increase("special_manaus");
                break;
            default:
                break;
        }
    }
    // Raised once per run, when the third special starts, of any kind.
    if (specialsUsed == 3) {
        MissionManager::increase("combo_specials");
    }
}

int RunStats::checkScore() {
    // For example, 300 seeds and 25 fans gained make 300 + 10 × 25 = 550. That raises score_1 and
    // returns.
    const int score = seeds + kPointsPerFan * fansGained;
    // Each threshold is reached only through the one before; a run with fans still goes on to
    // the city's score mission.
    if (score < 500) {
        return score;
    }
    MissionManager::increase("score_1");
    if (score <= 1000) {
        return score;
    }
    // Without fans, a score of 1200 raises score_no_fan once, and 1600 raises it twice.
    if (fansGained == 0) {
        MissionManager::increase("score_no_fan");
    }
    if (score <= 1500) {
        return score;
    }
    if (fansGained == 0) {
        MissionManager::increase("score_no_fan");
    }
    if (score < 15000) {
        return score;
    }
    switch (city) {
        case kCityRio:
            MissionManager::increase("score_rio");
            break;
        case kCitySaoPaulo:
            MissionManager::increase("score_sp");
            break;
        case kCityBrasilia:
            MissionManager::increase("score_brasilia");
            break;
        case kCityManaus:
            MissionManager::increase("score_manaus");
            break;
        default:
            break;
    }
    return score;
}

void RunStats::saveFansPerCity() {
    for (int c = kCityRio; c <= kCityManaus; ++c) {
        // City c is stored under kFansKeys[c - 1], as decimal text.
        Mako::KeyValueStore::save(kFansKeys[c - 1], Mako::toString(bestParty[c]));
    }
    Mako::printLog("[RunStats] save fans per city: %i, %i, %i, %i", bestParty[1], bestParty[2],
                   bestParty[3], bestParty[4]);
}

void RunStats::loadFansPerCity() {
    for (int c = kCityRio; c <= kCityManaus; ++c) {
        // Every city's best is replaced with the number read back from the store under that same
        // key.
        bestParty[c] = Mako::toInt(Mako::KeyValueStore::load(kFansKeys[c - 1]));
    }
    Mako::printLog("[RunStats] load fans per city: %i, %i, %i, %i", bestParty[1], bestParty[2],
                   bestParty[3], bestParty[4]);
}

}  // namespace Runa
