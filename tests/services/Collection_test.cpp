// KORAPI::Collection without a server: the query text and what a fetch makes of an answer.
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

// What a completed fetch makes of the answer; the request stands in for one that finished.
TEST(Collection, OnlyASuccessfulJsonArrayGivesFetchResults) {
    struct Case {
        const char* name;
        bool transferOk;
        const char* response;
        bool ok;
        size_t results;
    };
    const Case cases[] = {
        {"empty array", true, "[]", true, 0},
        {"two documents", true, R"([{"_id":"a","fbid":"42","score":3},{"_id":"b"}])", true, 2},
        {"non-documents skipped", true, R"([{"_id":"a"},"x",7,null])", true, 1},
        {"empty answer", true, "", false, 0},
        {"error object", true, R"({"error":"unauthorized"})", false, 0},
        {"not json", true, "<html>oops</html>", false, 0},
        {"failed transfer with an array", false, R"([{"_id":"a"}])", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collection collection;
        collection.results.emplace_back();  // a previous fetch's result must not survive
        collection.pendingOp = Collection::kFetch;
        int pendingAtCallback = -1;
        collection.callback = [&](Collection* col) { pendingAtCallback = col->pendingOp; };
        Request request;
        request.ok = c.transferOk;
        request.response = c.response;
        request.user = &collection;
        Collection::onRequestComplete(&request);
        EXPECT_EQ(collection.ok, c.ok);
        EXPECT_EQ(collection.results.size(), c.results);
        EXPECT_EQ(pendingAtCallback, Collection::kNone);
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
