// The player's persistent record: best score per city, seeds and fans over all runs, credits, the
// cities unlocked, the tutorial, the shop item in use; saved under "player_stats" and kept in step
// with the player's document on the backend once the player has logged in. Module state; main
// thread only.
#pragma once

#include <cstdint>
#include <string>

#include "game/world/progress/PlayerRecord.h"

namespace KORAPI {
class Collection;
}

namespace Runa::PlayerStats {

// The key-value store's key of the record, and the key a record that cannot be read is copied to
// before anything is saved over it.
inline constexpr const char* kStoreKey = "player_stats";
inline constexpr const char* kBackupKey = "player_stats_backup";
// Posted, with no object or text, when a sync has finished.
inline constexpr const char* kUpdated = "playerStatsUpdated";
// The backend collection of player documents.
inline constexpr const char* kPlayersCollection = "tivara_players";

// Score kinds: the sum of the four cities, then the cities by their ids.
inline constexpr int kScoreSum = 0;
inline constexpr int kScoreRio = 1;
inline constexpr int kScoreSaoPaulo = 2;
inline constexpr int kScoreBrasilia = 3;
inline constexpr int kScoreManaus = 4;

// Once, at start-up, after the mission list has loaded: creates the backend client from the
// configuration ("debug" chooses the development or release values of "korapi_*_url", "_key" and
// "_id"), empties the record (not the item in use, not the tutorial flag), resets the missions,
// then posts "playerStatsUpdated". Does nothing once a client exists.
void init();
// Restores the record from "player_stats". A member that is absent, not of its type, or a counter
// below 0, leaves its field as it is. A text that is not one whole JSON object (bytes after the
// object make it damaged) is copied to "player_stats_backup" and logged, and the record keeps its
// values. A record whose mission progress cannot be read is copied there too, and logged: its
// other members are read, and the missions start over.
void loadLocal();
// Stores the record under "player_stats" (a formatted JSON object, mission progress included).
void saveLocal();

// The tutorial: needed until it is recorded as done.
bool needsTutorial();
bool isTutorialDone();
void setTutorialDone();

// Seeds of a run: added to the total and to the credits. Credits: a signed amount (negative to
// spend). Both then raise the unlock level when credits / 2000 exceeds it; it never falls.
// Totals stop at the largest int32 instead of overflowing.
void addFruits(std::int32_t n);
void addCredits(std::int32_t n);
void addFans(std::int32_t n);

// Offers a score: stored when above the kind's best, and then true. The sum is recomputed in
// every case, so kind 0 only tells whether the value beats the sum. An unknown kind stores nothing,
// logs a line and gives false.
bool setScore(int kind, std::int32_t value);
// The kind's best after recomputing the sum; 999 (with a log line) for an unknown kind.
std::int32_t getScore(int kind);

std::int32_t getTotalFruits();
void setTotalFruits(std::int32_t n);
std::int32_t getTotalFans();
std::int32_t getCredits();
void setCredits(std::int32_t n);
std::int32_t getUnlockLevel();
void setUnlockLevel(std::int32_t n);
// The shop item in use (1 to 10), 0 for none.
void setEquippedItem(std::int32_t item);
std::int32_t getEquippedItem();

// The leaderboard page's view of the player: {"_id","fbid","name","friends","score","scoreRio",
// "scoreSp","scoreBrasilia","scoreManaus"} without white space.
std::string rankingJson();
// Ends a sync: clears the busy flag and posts "playerStatsUpdated".
void notifyUpdated();

// Saves the record, then, when the player is logged in to the social network and no sync is under
// way, fetches the player's document: a known player's bests and totals are merged by maximum,
// saved, and sent back as an update; an unknown player gets a new document, whose id the record
// keeps from the create's answer. The outcome arrives in later frames through the backend
// client's pump. The document never carries the token.
void syncUser();
// Whether a fetch and the create or update it leads to are under way.
bool isSyncing();
// A new collection of player documents on the record's client. Owned by the module, which
// releases it once a later operation no longer needs it.
KORAPI::Collection* playersCollection();
// The completions of the sync's fetch, update and create.
void onFetchComplete(KORAPI::Collection* collection);
void onUpdateComplete(KORAPI::Collection* collection);
void onCreateComplete(KORAPI::Collection* collection);

// Read access to the whole record (tests, the leaderboard).
const PlayerRecord& record();

// Forgets everything: the record, both flags, the sync's collections and the backend client
// (whose requests are cancelled without callbacks). The game never calls it; tests do.
void clear();

}  // namespace Runa::PlayerStats
