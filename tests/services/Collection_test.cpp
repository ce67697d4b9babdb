// KORAPI::Collection without a server: the query text and what a fetch or a create makes of an
// answer.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/korapi/Collection.h"

namespace {

using KORAPI::Request;

std::string queryOf(const std::vector<std::vector<std::string>>& terms) {
    Collection c;
    for (const auto& t : terms) {
        c.addQuery(t[0], t[1], t[2]);
    }
    testing::internal::CaptureStdout();  // queryText prints the member names
    const std::string text = c.queryText();
    testing::internal::GetCapturedStdout();
    return text;
}

TEST(Collection, QueryTextIsJsonWithEveryValueEscaped) {
    struct Case {
        std::vector<std::vector<std::string>> terms;
        const char* text;
    };
    const Case cases[] = {
        {{}, R"({"q":[]})"},
        {{{"fbid", "=", "42"}}, R"({"q":[["fbid","=","42"]]})"},
        {{{"fbid", "=", "42"}, {"debug", "=", "0"}},
         R"({"q":[["fbid","=","42"],["debug","=","0"]]})"},
        {{{"fbid", "=", R"(42"],["debug","=","0)"}},
         R"({"q":[["fbid","=","42\"],[\"debug\",\"=\",\"0"]]})"},
        {{{"fbid", "=", R"(a\b)"}}, R"({"q":[["fbid","=","a\\b"]]})"},
        {{{"fbid", "=", "line\nbreak"}}, R"({"q":[["fbid","=","line\nbreak"]]})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(queryOf(c.terms), c.text);
    }
    Collection c;
    c.addQuery("fbid", "=", "42");
    EXPECT_EQ(c.query.keyAt(0), "qa0");
    EXPECT_EQ(c.query.getString("qa0"), R"(["fbid","=","42"])");
}

TEST(Collection, PathsEscapeTheDocumentId) {
    Collection c;
    c.name = "tivara_players";
    EXPECT_EQ(c.collectionPath(), "collection/tivara_players");
    EXPECT_EQ(c.itemPath(), "collection/tivara_players/");
    c.document.setString("_id", "5f1c/../x?y");
    EXPECT_EQ(c.itemPath(), "collection/tivara_players/5f1c%2F..%2Fx%3Fy");
}

// The collection once its operation `op` has completed with `response`; the request stands in for
// one that finished. Its callback notes the pending operation it was called with.
struct Completed {
    bool ok = false;
    std::vector<KORAPI::Document> results;
    int pendingAtCallback = -1;
};

Completed complete(int op, bool transferOk, const std::string& response) {
    Collection collection;
    collection.results.emplace_back();  // an earlier operation's result must not survive
    collection.pendingOp = op;
    Completed completed;
    collection.callback = [&](Collection* col) { completed.pendingAtCallback = col->pendingOp; };
    Request request;
    request.ok = transferOk;
    request.response = response;
    request.user = &collection;
    Collection::onRequestComplete(&request);
    completed.ok = collection.ok;
    completed.results = collection.results;
    return completed;
}

// What a completed fetch makes of the answer; the request stands in for one that finished. Only
// one whole JSON array of documents is an answer: anything else fails the fetch, so that it is
// never taken for "no such document".
TEST(Collection, OnlyASuccessfulArrayOfDocumentsGivesFetchResults) {
    struct Case {
        const char* name;
        bool transferOk;
        std::string response;
        bool ok;
        size_t results;
    };
    const Case cases[] = {
        {"empty array", true, "[]", true, 0},
        {"two documents", true, R"([{"_id":"a","fbid":"42","score":3},{"_id":"b"}])", true, 2},
        {"white space around", true, " \r\n[{\"_id\":\"a\"}]\n\t", true, 1},
        {"documents and others", true, R"([{"_id":"a"},"x",7,null])", false, 0},
        {"a number", true, "[0]", false, 0},
        {"null", true, "[null]", false, 0},
        {"a string", true, R"(["a"])", false, 0},
        {"an array", true, "[[]]", false, 0},
        {"a number too small", true, "[123.456e-789]", false, 0},
        {"a number too large", true, "[100000000000000000000]", false, 0},
        {"500 nested arrays", true, std::string(500, '[') + std::string(500, ']'), false, 0},
        {"bytes after the array", true, "[]x", false, 0},
        {"closed twice", true, R"(["x"]])", false, 0},
        {"a comma after", true, R"([""],)", false, 0},
        {"a comment after", true, R"([{"_id":"a"}]/**/)", false, 0},
        {"empty answer", true, "", false, 0},
        {"error object", true, R"({"error":"unauthorized"})", false, 0},
        {"not json", true, "<html>oops</html>", false, 0},
        {"failed transfer with an array", false, R"([{"_id":"a"}])", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Completed fetched = complete(Collection::kFetch, c.transferOk, c.response);
        EXPECT_EQ(fetched.ok, c.ok);
        EXPECT_EQ(fetched.results.size(), c.results);
        EXPECT_EQ(fetched.pendingAtCallback, Collection::kNone);
    }
}

// A create's answer is the document as the backend stored it; anything but one whole object, or a
// failed transfer, gives no document. The create's own outcome is the transfer's either way.
TEST(Collection, ACreatesAnswerGivesTheStoredDocument) {
    struct Case {
        const char* name;
        bool transferOk;
        std::string response;
        const char* id;  // null: no document
    };
    const Case cases[] = {
        {"the stored document", true, R"({"_id":"5f1c","fbid":"42"})", "5f1c"},
        {"white space around", true, " {\"_id\":\"5f1c\"}\n", "5f1c"},
        {"an array", true, R"([{"_id":"5f1c"}])", nullptr},
        {"bytes after the object", true, R"({"_id":"5f1c"}x)", nullptr},
        {"empty answer", true, "", nullptr},
        {"not json", true, "<html>oops</html>", nullptr},
        {"failed transfer with a document", false, R"({"_id":"5f1c"})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Completed created = complete(Collection::kCreate, c.transferOk, c.response);
        EXPECT_EQ(created.ok, c.transferOk);
        ASSERT_EQ(created.results.size(), c.id != nullptr ? 1u : 0u);
        if (c.id != nullptr) {
            EXPECT_EQ(created.results[0].getString("_id"), c.id);
        }
        EXPECT_EQ(created.pendingAtCallback, Collection::kNone);
    }
}

TEST(Collection, FetchedDocumentsReadBackStringsOnly) {
    Collection collection;
    collection.pendingOp = Collection::kFetch;
    Request request;
    request.ok = true;
    request.response = R"([{"_id":"a","scoreRio":"300","totalFans":5}])";
    request.user = &collection;
    Collection::onRequestComplete(&request);
    ASSERT_EQ(collection.results.size(), 1u);
    EXPECT_EQ(collection.results[0].getString("scoreRio"), "300");
    EXPECT_EQ(collection.results[0].getString("totalFans"), "");
}

}  // namespace
