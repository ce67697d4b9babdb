// The player's record: its local save, its counters and the leaderboard's view of it. Main thread
// only. The backend half is in PlayerSync.cpp.
#include "game/world/progress/PlayerStats.h"

#include <cjson/cJSON.h>

#include <limits>

#include "engine/core/JsonParse.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/Platform.h"
#include "game/world/progress/JsonText.h"
#include "game/world/progress/MissionManager.h"
#include "services/social/Facebook.h"

namespace Runa::PlayerStats {

namespace {

// Every 2000 credits raise the unlock level by one: 4500 credits give 4500 / 2000 = 2.
constexpr std::int32_t kCreditsPerUnlock = 2000;
constexpr std::int32_t kUnknownKindScore = 999;

PlayerRecord& rec() {
    return state().record;
}

// The sum is taken in 64 bits, so two int32 values cannot overflow, and is then clamped to the
// int32 range. For example, the largest int32 plus 5 gives 2147483652, which is clamped back to
// 2147483647.
std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (sum < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(sum);
}

// The stored sum is overwritten on every call, so a score that was restored or merged never
// outlives the next recompute. For example, city bests of 100, 200, 0 and 50 give 350.
void recomputeSum() {
    PlayerRecord& r = rec();
    std::int32_t sum = 0;
    for (const std::int32_t city : {r.scoreRio, r.scoreSp, r.scoreBrasilia, r.scoreManaus}) {
        sum = saturatingAdd(sum, city);
    }
    r.score = sum;
}

// The unlock level only rises. Credits of 3999 give level 1; spending down to 500 keeps level 1.
// Negative credits divide toward zero, to 0 or below, so they can never raise it.
void applyUnlockRule() {
    PlayerRecord& r = rec();
    const std::int32_t reached = r.credits / kCreditsPerUnlock;
    if (reached > r.unlockLevel) {
        r.unlockLevel = reached;
    }
}

// The field of a score kind, or null for an unknown kind.
std::int32_t* scoreField(int kind) {
    PlayerRecord& r = rec();
    switch (kind) {
        case kScoreSum:
            return &r.score;
        case kScoreRio:
            return &r.scoreRio;
        case kScoreSaoPaulo:
            return &r.scoreSp;
        case kScoreBrasilia:
            return &r.scoreBrasilia;
        case kScoreManaus:
            return &r.scoreManaus;
        default:
            return nullptr;
    }
}

// This counter is kept out of kRecordNumbers, so the backend document and the merge, which walk
// that table, never carry it. Only the local store reads and writes it.
constexpr RecordNumber kUnlockLevel = {"unlockLevel", &PlayerRecord::unlockLevel};

// Every counter of the record is 0 or more: a stored one below 0 is damaged, and like a member of
// the wrong type it leaves its field as it is.
void readNumber(const cJSON* object, const RecordNumber& member) {
    const cJSON* value = cJSON_GetObjectItem(object, member.key);
    if (!cJSON_IsNumber(value)) {
        return;
    }
    // The check uses cJSON's integer view of the number.
    if (value->valueint < 0) {
        Mako::printLog("[PlayerStats] loadLocal: the stored \"%s\" is below 0; kept %d", member.key,
                       rec().*member.field);
        return;
    }
    rec().*member.field = value->valueint;
}

void readString(const cJSON* object, const char* key, std::string& field) {
    const cJSON* value = cJSON_GetObjectItem(object, key);
    if (cJSON_IsString(value)) {
        field = value->valuestring;
    }
}

// Keeps a stored record the game cannot wholly use, byte for byte, so that the next save does not
// destroy what it held; `lost` says what the game plays on without.
void backUp(const std::string& text, const char* why, const char* lost) {
    // The backup key is fixed, so a later damaged record replaces an earlier copy.
    Mako::KeyValueStore::save(kBackupKey, text);
    Mako::printLog("[PlayerStats] %s: the stored record (%zu bytes) was copied to \"%s\"; %s", why,
                   text.size(), kBackupKey, lost);
}

}  // namespace

void init() {
    State& s = state();
    if (s.record.client != nullptr) {
        return;
    }
    createClient();
    // The busy flag is raised while the record empties, and notifyUpdated clears it again before
    // posting, so listeners see an idle module.
    s.fetchBusy = true;
    PlayerRecord& r = s.record;
    for (std::string* text :
         {&r._id, &r.fbid, &r.name, &r.accessToken, &r.achievements, &r.items}) {
        text->clear();
    }
    for (std::int32_t* number :
         {&r.score, &r.scoreRio, &r.scoreSp, &r.scoreBrasilia, &r.scoreManaus, &r.totalFruits,
          &r.totalFans, &r.credits, &r.unlockLevel}) {
        *number = 0;
    }
    // The missions are reset before the notification, so listeners see the recomputed level.
    MissionManager::resetAll();
    notifyUpdated();
}

void loadLocal() {
    const std::string text = Mako::KeyValueStore::load(kStoreKey);
    Mako::printLog("[PlayerStats] loadLocal");
    // A missing or empty record means a first run: nothing is logged and nothing is backed up.
    if (text.empty()) {
        return;
    }
    // Read whole: bytes after the object make the record damaged, not the object they follow.
    const JsonText::Tree tree = Mako::Json::parseWhole(text);
    // A parse failure gives a null tree, which cJSON_IsObject rejects. A top-level array or number
    // is backed up the same way.
    if (!cJSON_IsObject(tree.get())) {
        backUp(text, "the stored record is not a JSON object", "playing on from a fresh record");
        return;
    }
    // The counters are read before the missions, so they survive progress that cannot be read. The
    // stored "score" is replaced at the next recompute.
    for (const RecordNumber& member : kRecordNumbers) {
        readNumber(tree.get(), member);
    }
    readNumber(tree.get(), kUnlockLevel);
    readString(tree.get(), "items", rec().items);
    // Stored as 1 while the tutorial is still to do and 0 once it is done.
    const cJSON* tutorial = cJSON_GetObjectItem(tree.get(), "tutorial");
    // Any nonzero number means the tutorial is still to do. An absent or non-numeric member keeps
    // the flag.
    if (cJSON_IsNumber(tutorial)) {
        state().tutorialDone = tutorial->valuedouble == 0;
    }
    // Progress the missions cannot read costs the missions only; the backup keeps it.
    std::string achievements = rec().achievements;
    // This starts from the record's current text, so an absent or non-string member hands update
    // that text unchanged.
    readString(tree.get(), "achievements", achievements);
    // On failure the record's progress text stays as it was; the next save rewrites it from the
    // reset missions.
    if (!MissionManager::update(achievements)) {
        MissionManager::resetAll();
        backUp(text, "the stored mission progress cannot be read", "the missions start over");
        return;
    }
    rec().achievements = achievements;
}

void saveLocal() {
    // The sum is recomputed first, so the stored "score" matches the four cities.
    recomputeSum();
    PlayerRecord& r = rec();
    r.achievements = MissionManager::save();
    const JsonText::Tree object(cJSON_CreateObject(), cJSON_Delete);
    for (const RecordNumber& member : kRecordNumbers) {
        cJSON_AddNumberToObject(object.get(), member.key, r.*member.field);
    }
    cJSON_AddStringToObject(object.get(), "achievements", r.achievements.c_str());
    cJSON_AddStringToObject(object.get(), "items", r.items.c_str());
    // This is the inverse of loadLocal's reading: 0 when done, 1 while the tutorial is still to
    // do.
    cJSON_AddNumberToObject(object.get(), "tutorial", state().tutorialDone ? 0 : 1);
    cJSON_AddNumberToObject(object.get(), kUnlockLevel.key, r.unlockLevel);
    Mako::KeyValueStore::save(kStoreKey, JsonText::print(object.get()));
    Mako::printLog("[PlayerStats] saveLocal");
}

bool needsTutorial() {
    return !state().tutorialDone;
}

bool isTutorialDone() {
    return state().tutorialDone;
}

void setTutorialDone() {
    state().tutorialDone = true;
}

void addFruits(std::int32_t n) {
    rec().totalFruits = saturatingAdd(rec().totalFruits, n);
    // A negative n lowers both values, but the unlock level still never falls. Credits of 1990
    // plus 15 seeds make 2005, which gives level 1.
    rec().credits = saturatingAdd(rec().credits, n);
    applyUnlockRule();
}

void addCredits(std::int32_t n) {
    rec().credits = saturatingAdd(rec().credits, n);
    applyUnlockRule();
}

void addFans(std::int32_t n) {
    rec().totalFans = saturatingAdd(rec().totalFans, n);
}

// Only a strictly greater value is stored; an equal one gives false. For kind 0 the stored value
// is overwritten by the recompute: with cities summing to 350, setScore(0, 400) gives true, yet
// the sum is back to 350.
bool setScore(int kind, std::int32_t value) {
    std::int32_t* field = scoreField(kind);
    bool stored = false;
    if (field == nullptr) {
        Mako::printLog("[PlayerStats] setScore: no score kind %d", kind);
    } else if (value > *field) {
        *field = value;
        stored = true;
    }
    recomputeSum();
    return stored;
}

std::int32_t getScore(int kind) {
    // The sum is recomputed first, so kind 0 reflects the current city bests.
    recomputeSum();
    const std::int32_t* field = scoreField(kind);
    if (field == nullptr) {
        Mako::printLog("[PlayerStats] getScore: no score kind %d", kind);
        return kUnknownKindScore;
    }
    return *field;
}

std::int32_t getTotalFruits() {
    return rec().totalFruits;
}

void setTotalFruits(std::int32_t n) {
    // The value is set as given: no clamp, and no unlock rule.
    rec().totalFruits = n;
}

std::int32_t getTotalFans() {
    return rec().totalFans;
}

std::int32_t getCredits() {
    return rec().credits;
}

void setCredits(std::int32_t n) {
    // Credits are set without the unlock rule, so the level keeps its value even when credits /
    // 2000 exceeds it.
    rec().credits = n;
}

std::int32_t getUnlockLevel() {
    return rec().unlockLevel;
}

void setUnlockLevel(std::int32_t n) {
    rec().unlockLevel = n;
}

void setEquippedItem(std::int32_t item) {
    rec().equippedItem = item;
}

std::int32_t getEquippedItem() {
    return rec().equippedItem;
}

std::string rankingJson() {
    recomputeSum();
    PlayerRecord& r = rec();
    r.achievements = MissionManager::save();
    const JsonText::Tree object(cJSON_CreateObject(), cJSON_Delete);
    cJSON_AddStringToObject(object.get(), "_id", r._id.c_str());
    cJSON_AddStringToObject(object.get(), "fbid", r.fbid.c_str());
    cJSON_AddStringToObject(object.get(), "name", r.name.c_str());
    cJSON_AddStringToObject(object.get(), "friends", Facebook::friends.c_str());
    // Only the first kScoreNumbers entries, the scores, are written, so totals and credits stay
    // out of the view.
    for (int i = 0; i < kScoreNumbers; ++i) {
        cJSON_AddNumberToObject(object.get(), kRecordNumbers[i].key, r.*kRecordNumbers[i].field);
    }
    return JsonText::printUnformatted(object.get());
}

void notifyUpdated() {
    // The busy flag is cleared before posting, so a listener may start the next sync from inside
    // the notification.
    state().fetchBusy = false;
    Mako::NotificationCenter::post(kUpdated);
}

const PlayerRecord& record() {
    return state().record;
}

State& state() {
    // The state is built on first use and lives for the whole process.
    static State the;
    return the;
}

void clear() {
    // The backend is released first, while the record still holds the client pointer. Assigning a
    // fresh State drops that pointer without deleting the client.
    releaseBackend();
    state() = State();
}

}  // namespace Runa::PlayerStats
