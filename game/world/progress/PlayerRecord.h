// The player's persistent record and the flags beside it: the state that the player stats' local
// half (PlayerStats.cpp) and backend half (PlayerSync.cpp) share. Main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace KORAPI {
class Client;
}

namespace Runa {

struct PlayerRecord {
    // The backend's id of the player's document; "" until a fetch brings one.
    std::string _id;
    // The social network's user id, first name and session token, copied at every sync. The
    // token is never stored, sent or logged.
    std::string fbid;
    std::string name;
    std::string accessToken;
    // The mission progress text, refreshed before every save or send.
    std::string achievements;
    // Restored from the store and written back unchanged.
    std::string items;
    // Sent with the backend document; always "0".
    std::string debug = "0";
    // The one backend client, created by the first init; owned by the module for the process.
    KORAPI::Client* client = nullptr;
    // The sum of the four city scores, recomputed before every read.
    std::int32_t score = 0;
    std::int32_t scoreRio = 0;
    std::int32_t scoreSp = 0;
    std::int32_t scoreBrasilia = 0;
    std::int32_t scoreManaus = 0;
    // Seeds and fans over all runs.
    std::int32_t totalFruits = 0;
    std::int32_t totalFans = 0;
    // Spendable: every seed adds one, purchases take their price.
    std::int32_t credits = 0;
    // The highest credits / 2000 ever reached; the city selection locks the cities above it.
    std::int32_t unlockLevel = 0;
    // The shop item in use, 0 for none; not stored.
    std::int32_t equippedItem = 0;
};

// The record's counters under the names the stored text and the backend document give them, in the
// order both write them.
struct RecordNumber {
    const char* key;
    std::int32_t PlayerRecord::*field;
};
inline constexpr RecordNumber kRecordNumbers[] = {
    {"score", &PlayerRecord::score},
    {"scoreRio", &PlayerRecord::scoreRio},
    {"scoreSp", &PlayerRecord::scoreSp},
    {"scoreBrasilia", &PlayerRecord::scoreBrasilia},
    {"scoreManaus", &PlayerRecord::scoreManaus},
    {"totalFruits", &PlayerRecord::totalFruits},
    {"totalFans", &PlayerRecord::totalFans},
    {"credits", &PlayerRecord::credits},
};
// The first five are the scores, which the leaderboard shows.
inline constexpr int kScoreNumbers = 5;
// The first seven are the bests and totals that a sync merges; the credits stay the device's own.
inline constexpr int kMergedNumbers = 7;

namespace PlayerStats {

struct State {
    PlayerRecord record;
    bool tutorialDone = false;
    // Set while a fetch and the create or update it leads to are under way.
    bool fetchBusy = false;
};

// The module's one state. Only the two halves of PlayerStats use it; everyone else goes through
// the functions of PlayerStats.h.
State& state();

// The backend half's pieces that the local half calls.
// Creates the client from the configuration, unless one exists.
void createClient();
// Forgets the sync's collections and deletes the client (cancelling its requests).
void releaseBackend();

}  // namespace PlayerStats
}  // namespace Runa
