// The player's record kept in step with the player's document on the backend: the client's set-up,
// the fetch, and the merge-and-update or create it leads to. Main thread only; completions arrive
// from the backend client's per-frame pump.
#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/StringUtils.h"
#include "engine/resources/Params.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "services/korapi/Client.h"
#include "services/korapi/Collection.h"
#include "services/korapi/UrlPolicy.h"
#include "services/social/Facebook.h"

namespace Runa::PlayerStats {

namespace {

// The collection of the operation under way and the one before it. A collection is released only
// once a later operation has started, never from inside its own completion.
std::unique_ptr<KORAPI::Collection> current;
std::unique_ptr<KORAPI::Collection> previous;
// The social id the sync under way was issued for: its fetch's, and the create's that follows.
std::string syncedFor;

PlayerRecord& rec() {
    return state().record;
}

// A count written by the server: whole decimal digits within 0 to the largest int32, else nothing.
std::optional<std::int32_t> parseCount(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < 0) {
        return std::nullopt;
    }
    return value;
}

// The player's document: every value a string. No token: the document is stored on the backend,
// readable by anyone holding the application's key.
void fillDocument(KORAPI::Document& document, bool withId) {
    const PlayerRecord& r = rec();
    if (withId) {
        document.setString("_id", r._id);
    }
    document.setString("fbid", r.fbid);
    document.setString("name", r.name);
    for (const RecordNumber& member : kRecordNumbers) {
        document.setString(member.key, Mako::toString(r.*member.field));
    }
    document.setString("achievements", r.achievements);
    document.setString("items", r.items);
    document.setString("debug", r.debug);
}

// A sync that stops before writing anything: the record and the backend are left as they are,
// and the next sync may start.
void endWithoutChange(const char* why) {
    Mako::printLog("[PlayerStats] sync ended without a change: %s", why);
    state().fetchBusy = false;
}

void createUser() {
    Mako::printLog("[PlayerStats] createUser - fbid:%s", rec().fbid.c_str());
    KORAPI::Collection* collection = playersCollection();
    fillDocument(collection->document, false);
    collection->callback = &onCreateComplete;
    collection->create();
}

void updateUser(const KORAPI::Document& found, const std::string& id) {
    PlayerRecord& r = rec();
    r._id = id;
    Mako::printLog("[PlayerStats] updateUser - _id:%s fbid:%s", r._id.c_str(), r.fbid.c_str());
    Mako::printLog("[PlayerStats] updateUser - remoteScore:%s localScore:%i",
                   found.getString("score").c_str(), r.score);
    // Each best and total is kept at the larger of the two values.
    for (int i = 0; i < kMergedNumbers; ++i) {
        const RecordNumber& member = kRecordNumbers[i];
        const std::string text = found.getString(member.key);
        const std::optional<std::int32_t> remote = parseCount(text);
        if (remote) {
            r.*member.field = std::max(r.*member.field, *remote);
        } else if (!text.empty()) {
            Mako::printLog("[PlayerStats] updateUser - %s from the backend is not a count; kept %i",
                           member.key, r.*member.field);
        }
    }
    // Refreshes the mission progress and the sum before storing.
    saveLocal();
    KORAPI::Collection* collection = playersCollection();
    fillDocument(collection->document, true);
    collection->callback = &onUpdateComplete;
    collection->update();
}

// The new document's id, from the create's answer, kept for the player it was made for, so that
// the ranking finds the player's row from the first sync on.
void keepCreatedId(const KORAPI::Collection& created) {
    const std::string askedFor = std::exchange(syncedFor, std::string());
    const KORAPI::Document* answer = created.results.empty() ? nullptr : &created.results.front();
    const std::string id = answer != nullptr ? answer->getString("_id") : std::string();
    if (answer == nullptr || answer->getString("fbid") != askedFor || !KORAPI::pathSegment(id)) {
        Mako::printLog(
            "[PlayerStats] the create's answer has no usable _id; the next sync finds it");
        return;
    }
    if (rec().fbid != askedFor) {
        Mako::printLog("[PlayerStats] the player logged out or changed during the create");
        return;
    }
    rec()._id = id;
}

}  // namespace

void createClient() {
    PlayerRecord& r = rec();
    if (r.client != nullptr) {
        return;
    }
    const bool debug = Mako::Params::getBool("debug");
    r.client =
        new KORAPI::Client(Mako::Params::getString(debug ? "korapi_dev_url" : "korapi_rel_url"),
                           Mako::Params::getString(debug ? "korapi_dev_key" : "korapi_rel_key"),
                           Mako::Params::getString(debug ? "korapi_dev_id" : "korapi_rel_id"));
}

void releaseBackend() {
    previous.reset();
    current.reset();
    syncedFor.clear();
    delete rec().client;
    rec().client = nullptr;
}

KORAPI::Collection* playersCollection() {
    previous = std::move(current);
    current = std::make_unique<KORAPI::Collection>();
    current->client = rec().client;
    current->name = kPlayersCollection;
    return current.get();
}

void syncUser() {
    Mako::printLog("[PlayerStats] syncUser");
    PlayerRecord& r = rec();
    r.fbid = Facebook::userId;
    r.name = Facebook::userName;
    r.accessToken = Facebook::accessToken;
    saveLocal();
    if (r.fbid.empty() || state().fetchBusy) {
        return;
    }
    if (r.client == nullptr) {
        Mako::printLog("[PlayerStats] syncUser - no backend client; saved locally only");
        return;
    }
    state().fetchBusy = true;
    syncedFor = r.fbid;
    Mako::printLog("[PlayerStats] fetchUser");
    KORAPI::Collection* collection = playersCollection();
    collection->addQuery("fbid", "=", r.fbid);
    collection->callback = &onFetchComplete;
    collection->fetch();
}

bool isSyncing() {
    return state().fetchBusy;
}

void onFetchComplete(KORAPI::Collection* collection) {
    Mako::printLog("[PlayerStats] onFetchComplete - numUsers %i",
                   static_cast<int>(collection->results.size()));
    // Kept on for the create that may follow; the next sync replaces it.
    const std::string askedFor = syncedFor;
    if (!collection->ok) {
        // Not an answer: creating a document now could make a second one for a known player.
        endWithoutChange("the fetch failed");
        return;
    }
    if (rec().fbid != askedFor) {
        endWithoutChange("the player logged out or changed during the fetch");
        return;
    }
    if (collection->results.empty()) {
        createUser();
        return;
    }
    const KORAPI::Document& found = collection->results.front();
    if (found.getString("fbid") != askedFor) {
        endWithoutChange("the document found belongs to another player");
        return;
    }
    const std::string id = found.getString("_id");
    if (!KORAPI::pathSegment(id)) {
        endWithoutChange("the document found has no usable _id");
        return;
    }
    updateUser(found, id);
}

void onUpdateComplete(KORAPI::Collection* collection) {
    Mako::printLog("[PlayerStats] onUpdateComplete");
    if (!collection->ok) {
        Mako::printLog(
            "[PlayerStats] the update did not reach the backend; the next sync sends it");
    }
    notifyUpdated();
}

void onCreateComplete(KORAPI::Collection* collection) {
    Mako::printLog("[PlayerStats] onCreateComplete");
    if (!collection->ok) {
        Mako::printLog(
            "[PlayerStats] the new player's document was not created; the next sync "
            "tries again");
    } else {
        keepCreatedId(*collection);
    }
    notifyUpdated();
}

}  // namespace Runa::PlayerStats
