// KORAPI::Collection: the client-side handle of one backend collection of JSON documents:
// create, fetch by query, update by id, each completing through the frame's pump. Main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/korapi/Client.h"
#include "services/korapi/Document.h"

namespace KORAPI {

class Collection;
// Called once per operation, after pendingOp has returned to 0, so it may start another one.
using CollectionCallback = std::function<void(Collection*)>;

// The owner sets name, client and callback after construction. One operation at a time.
class Collection {
  public:
    enum Operation { kNone = 0, kCreate = 1, kUpdate = 2, kFetch = 3 };

    Collection() = default;
    // A collection deleted while an operation runs cancels that operation's callback.
    ~Collection();
    Collection(const Collection&) = delete;
    Collection& operator=(const Collection&) = delete;

    // POST of the document to collection/<name>. The backend answers with the document as it
    // stored it, its new "_id" in it: results then hold that one document.
    void create();
    // GET of collection/<name> with the query; results hold the matching documents.
    void fetch();
    // POST of the document to collection/<name>/<its "_id">. A document without a usable
    // "_id" is not sent: the operation completes as failed at the next pump.
    void update();

    // Adds the term [field, op, value], each a JSON string, so any value (quotes, backslashes)
    // stays one value of one term.
    void addQuery(const std::string& field, const std::string& op, const std::string& value);
    std::string collectionPath() const;
    // collection/<name>/<"_id" escaped as one path segment>; the id part is empty when the
    // document has no usable "_id".
    std::string itemPath() const;
    // {"q":[term,term,...]} in the order the terms were added.
    std::string queryText() const;

    // The request's completion: dispatches on pendingOp.
    static void onRequestComplete(Request* request);
    void onCreateComplete(Request* request);
    void onUpdateComplete();
    void onFetchComplete(Request* request);

    std::string name;
    Document document;
    Client* client = nullptr;  // not owned
    // The documents of the last fetch, or the document of the last create's answer.
    std::vector<Document> results;
    Document query;
    int pendingOp = kNone;
    CollectionCallback callback;
    // Whether the last completed operation succeeded: the transfer finished with an HTTP 2xx
    // status and, for a fetch, the whole answer was one JSON array of documents (objects), white
    // space around it allowed. A failed fetch has no results, so the owner can tell it from "no
    // such document".
    bool ok = false;

  private:
    Request* makeRequest(const char* method, const std::string& path, const std::string& query);
    void finish();

    Request* pending = nullptr;  // not owned; the request of the running operation
};

}  // namespace KORAPI

// The collections are used by this plain name throughout the game.
using KORAPI::Collection;
