// KORAPI::Collection: the backend's collection operations. Main thread.
#include "services/korapi/Collection.h"

#include <cjson/cJSON.h>

#include "engine/core/JsonParse.h"
#include "services/korapi/Format.h"
#include "services/korapi/UrlPolicy.h"

namespace KORAPI {

namespace {

std::string printUnformatted(const cJSON* value) {
    char* text = cJSON_PrintUnformatted(value);
    std::string result = text != nullptr ? text : "";
    cJSON_free(text);
    return result;
}

// A JSON array whose every element is an object; the empty array is one.
bool isListOfDocuments(const cJSON* value) {
    if (!cJSON_IsArray(value)) {
        return false;
    }
    for (const cJSON* item = value->child; item != nullptr; item = item->next) {
        if (!cJSON_IsObject(item)) {
            return false;
        }
    }
    return true;
}

// A document of its own holding a copy of `object`.
Document documentOf(const cJSON* object) {
    Document document;
    document.parse(printUnformatted(object));
    return document;
}

}  // namespace

Collection::~Collection() {
    if (pending != nullptr) {
        pending->callback = nullptr;
        pending->user = nullptr;
    }
}

void Collection::create() {
    pendingOp = kCreate;
    results.clear();
    if (Request* request = makeRequest(kMethodPost, collectionPath(), "")) {
        request->execute();
    }
}

void Collection::fetch() {
    pendingOp = kFetch;
    log("[Collection] fetch");
    results.clear();
    if (Request* request = makeRequest(kMethodGet, collectionPath(), queryText())) {
        request->execute();
    }
}

void Collection::update() {
    pendingOp = kUpdate;
    const bool hasId = pathSegment(document.getString("_id")).has_value();
    Request* request = makeRequest(kMethodPost, itemPath(), queryText());
    if (request == nullptr) {
        return;
    }
    if (!hasId) {
        // Without an id the update would go to the collection's own path and could be taken
        // for a create, making a second document for the same player.
        log("[Collection] update refused - the document has no usable _id");
        request->refuse("update without a document id");
        return;
    }
    request->execute();
}

void Collection::addQuery(const std::string& field, const std::string& op,
                          const std::string& value) {
    cJSON* term = cJSON_CreateArray();
    cJSON_AddItemToArray(term, cJSON_CreateString(field.c_str()));
    cJSON_AddItemToArray(term, cJSON_CreateString(op.c_str()));
    cJSON_AddItemToArray(term, cJSON_CreateString(value.c_str()));
    // Printed without whitespace, an ordinary term reads ["fbid","=","42"].
    query.setString(format("qa%i", query.size()), printUnformatted(term));
    cJSON_Delete(term);
}

std::string Collection::collectionPath() const {
    return format("collection/%s", name.c_str());
}

std::string Collection::itemPath() const {
    const std::string id = pathSegment(document.getString("_id")).value_or("");
    return format("collection/%s/%s", name.c_str(), id.c_str());
}

std::string Collection::queryText() const {
    std::string text = "{\"q\":[";
    for (int i = 0; i < query.size(); ++i) {
        if (i > 0) {
            text += ",";
        }
        text += query.getString(query.keyAt(i));
    }
    return text + "]}";
}

Request* Collection::makeRequest(const char* method, const std::string& path,
                                 const std::string& queryText) {
    if (client == nullptr) {
        log("[Collection] %s has no client; nothing sent", name.c_str());
        pendingOp = kNone;
        return nullptr;
    }
    Request* request = client->createRequest(method, path, document, queryText);
    request->callback = &Collection::onRequestComplete;
    request->user = this;
    pending = request;
    return request;
}

void Collection::onRequestComplete(Request* request) {
    log("[Collection] onRequestComplete");
    auto* collection = static_cast<Collection*>(request->user);
    if (collection == nullptr) {
        return;
    }
    collection->pending = nullptr;
    collection->ok = request->ok;
    switch (collection->pendingOp) {
        case kCreate:
            collection->onCreateComplete(request);
            break;
        case kUpdate:
            collection->onUpdateComplete();
            break;
        case kFetch:
            collection->onFetchComplete(request);
            break;
        default:
            break;
    }
}

void Collection::onCreateComplete(Request* request) {
    log("[Collection] onCreateComplete");
    results.clear();
    if (request->ok) {
        const Mako::Json::Tree answer = Mako::Json::parseWhole(request->response);
        if (cJSON_IsObject(answer.get())) {
            results.push_back(documentOf(answer.get()));
        }
    }
    finish();
}

void Collection::onUpdateComplete() {
    log("[Collection] onUpdateComplete");
    finish();
}

void Collection::onFetchComplete(Request* request) {
    results.clear();
    // Read whole: an answer with bytes after its array is damaged, whatever the array held.
    const Mako::Json::Tree answer =
        Mako::Json::parseWhole(request->ok ? request->response : std::string());
    if (isListOfDocuments(answer.get())) {
        log("[Collection] onFetchComplete - results: %i", cJSON_GetArraySize(answer.get()));
        for (const cJSON* item = answer->child; item != nullptr; item = item->next) {
            results.push_back(documentOf(item));
        }
    } else if (request->ok) {
        // An error object, a page that happens to parse or a list of anything but documents is
        // not an answer: taken for "no such document", it would make a second one.
        ok = false;
        log("[Collection] onFetchComplete - the answer is not a list of documents (%zu bytes); "
            "fetch failed",
            request->response.size());
    } else {
        log("[Collection] onFetchComplete - fetch failed: %s", request->error.c_str());
    }
    finish();
}

void Collection::finish() {
    pendingOp = kNone;
    if (callback) {
        callback(this);
    }
}

}  // namespace KORAPI
