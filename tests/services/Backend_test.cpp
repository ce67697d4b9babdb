// The backend client and collections against the live local backend on 127.0.0.1.
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>
#include <gtest/gtest.h>

#include "services/korapi/Client.h"
#include "services/korapi/Collection.h"
#include "services/korapi/UrlPolicy.h"
#include "tests/support/BackendServer.h"

namespace {

using KORAPI::Client;
using KORAPI::Document;
using KORAPI::Request;

constexpr const char* kAppId = "runa-test";
constexpr const char* kAppKey = "test-key-5f1c9a7e2b8d4c06";
constexpr auto kHangLimit = std::chrono::seconds(10);

// Pumps frames like the main loop until `finished` holds; false when it never did (a hang).
bool pumpUntil(const std::function<bool()>& finished) {
    // The condition is checked before the deadline, so one that already holds returns true without
    // any pump.
    const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
    while (!finished()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        // Callbacks run inside this pump, as the callback-timing test shows.
        KORAPI::updateAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class LiveBackend : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        client = std::make_unique<Client>(server.url(), kAppKey, kAppId);
        // Both limits stay under kHangLimit, so a transfer that fails still completes before
        // pumpUntil gives up.
        client->connectTimeoutMs = 2000;
        client->totalTimeoutMs = 5000;
    }

    // Runs one operation of a fresh collection to completion and returns the collection.
    std::unique_ptr<Collection> run(const std::function<void(Collection&)>& start,
                                    Client* through = nullptr) {
        // A fresh collection per operation keeps results and state from one call out of the next.
        auto c = std::make_unique<Collection>();
        c->name = "tivara_players";
        c->client = through != nullptr ? through : client.get();
        int calls = 0;
        // The counter lives on this stack frame, so the callback is cleared before returning;
        // otherwise a later pump could call a lambda whose captured counter is gone.
        c->callback = [&calls](Collection*) { ++calls; };
        start(*c);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(pumpUntil([&] { return calls > 0; })) << "the operation never completed";
        EXPECT_EQ(calls, 1);
        c->callback = nullptr;
        return c;
    }

    std::unique_ptr<Collection> create(const std::vector<std::pair<std::string, std::string>>& m) {
        return run([&](Collection& c) {
            for (const auto& [key, value] : m) {
                c.document.setString(key, value);
            }
            c.create();
        });
    }

    std::unique_ptr<Collection> fetch(const std::string& field, const std::string& value) {
        return run([&](Collection& c) {
            c.addQuery(field, "=", value);
            c.fetch();
        });
    }

    MakoTest::BackendServer server{kAppId, kAppKey};
    std::unique_ptr<Client> client;
};

TEST_F(LiveBackend, CreateFetchAndUpdateRoundTrip) {
    EXPECT_TRUE(create({{"fbid", "42"}, {"name", "Ana"}, {"score", "10"}})->ok);

    auto found = fetch("fbid", "42");
    ASSERT_TRUE(found->ok);
    ASSERT_EQ(found->results.size(), 1u);
    const std::string id = found->results[0].getString("_id");
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(found->results[0].getString("name"), "Ana");

    // The update carries the fetched _id with every field; the second fetch finding the same _id
    // with score 20 shows it changed that document instead of adding one.
    auto updated = run([&](Collection& c) {
        c.document.setString("_id", id);
        c.document.setString("fbid", "42");
        c.document.setString("name", "Ana");
        c.document.setString("score", "20");
        c.update();
    });
    EXPECT_TRUE(updated->ok);

    auto again = fetch("fbid", "42");
    ASSERT_EQ(again->results.size(), 1u);
    EXPECT_EQ(again->results[0].getString("_id"), id);
    EXPECT_EQ(again->results[0].getString("score"), "20");
    EXPECT_TRUE(fetch("fbid", "7")->ok) << "no such player is a successful, empty answer";
    EXPECT_TRUE(fetch("fbid", "7")->results.empty());
}

// Bodies larger than the formatting buffer (and large enough for libcurl to ask the server for
// "100 Continue") arrive whole.
TEST_F(LiveBackend, LargeDocumentsArriveWhole) {
    // Forty thousand bytes in one field exceed the formatting buffer, per the comment above.
    const std::string achievements(40000, '1');
    EXPECT_TRUE(create({{"fbid", "big"}, {"achievements", achievements}})->ok);
    auto found = fetch("fbid", "big");
    ASSERT_EQ(found->results.size(), 1u);
    EXPECT_EQ(found->results[0].getString("achievements"), achievements);
}

TEST_F(LiveBackend, CallbackRunsOnceInTheFrameTheTransferFinishes) {
    // A raw request with an empty query bypasses Collection; the test expects the collection to be
    // empty, so the answer is "[]".
    Request* request = client->createRequest(KORAPI::kMethodGet, "collection/tivara_players",
                                             Document(), "{\"q\":[]}");
    int calls = 0;
    bool insidePump = false;
    request->callback = [&](Request* r) {
        ++calls;
        EXPECT_TRUE(insidePump);
        EXPECT_TRUE(r->done);
        EXPECT_TRUE(r->ok);
        EXPECT_EQ(r->response, "[]");
    };
    request->execute();
    EXPECT_EQ(calls, 0) << "nothing completes inside execute";
    const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
    while (calls == 0 && std::chrono::steady_clock::now() < deadline) {
        // Still pending before each frame's pump, so the frame that finds the transfer finished
        // is the one that runs the callback.
        ASSERT_FALSE(request->done);
        // The flag is true only around updateAll, so the callback can prove it ran inside a pump
        // and not inside execute.
        insidePump = true;
        KORAPI::updateAll();
        insidePump = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(calls, 1);
    // Thirty further pumps after completion check that the finished request never fires its
    // callback again.
    for (int i = 0; i < 30; ++i) {
        KORAPI::updateAll();
    }
    EXPECT_EQ(calls, 1);
}

TEST_F(LiveBackend, RequestStartedInsideACallbackAdvancesFromTheNextFrame) {
    Request* first = client->createRequest(KORAPI::kMethodGet, "collection/tivara_players",
                                           Document(), "{\"q\":[]}");
    Request* second = nullptr;
    bool secondDone = false;
    first->callback = [&](Request*) {
        // Appending moves the client's list while its pass is still walking it.
        for (int i = 0; i < 8; ++i) {
            // These requests are never executed; they exist only to grow the client's list during
            // the pass.
            client->createRequest(KORAPI::kMethodGet, "unused", Document(), "");
        }
        second = client->createRequest(KORAPI::kMethodGet, "collection/tivara_players", Document(),
                                       "{\"q\":[]}");
        second->callback = [&](Request* r) { secondDone = r->ok; };
        second->execute();
    };
    first->execute();
    ASSERT_TRUE(pumpUntil([&] { return second != nullptr; }));
    // Not done, attached to a multi handle, yet running 0: the second request was set up in the
    // first's callback but not performed until a later pump.
    EXPECT_FALSE(second->done);
    EXPECT_NE(second->multi, nullptr);
    EXPECT_EQ(second->running, 0) << "the new transfer was not advanced in the pass that made it";
    EXPECT_TRUE(pumpUntil([&] { return secondDone; }));
}

struct FaultCase {
    const char* mode;
    double seconds;
    bool createFails;  // a create's answer is not read, so a 200 error object still succeeds
};

// Lets gtest print a case by its mode name instead of its raw bytes.
void PrintTo(const FaultCase& fault, std::ostream* out) {
    *out << fault.mode;
}

class FaultModes : public LiveBackend, public testing::WithParamInterface<FaultCase> {};

TEST_P(FaultModes, EveryFaultCompletesAsFailedWithinItsTimeout) {
    const FaultCase& fault = GetParam();
    // With 700 ms, the slow mode's 5-second delay must end as a timeout, well within the 10-second
    // pump limit.
    client->totalTimeoutMs = 700;
    ASSERT_TRUE(server.setMode(fault.mode, fault.seconds));

    auto fetched = fetch("fbid", "42");
    EXPECT_FALSE(fetched->ok);
    EXPECT_TRUE(fetched->results.empty());
    // After a failure the collection has no operation pending, so it can start another.
    EXPECT_EQ(fetched->pendingOp, Collection::kNone);

    auto created = create({{"fbid", "42"}});
    EXPECT_EQ(created->ok, !fault.createFails);
}

// The generator names each instance after its mode, e.g.
// LocalServer/FaultModes.EveryFaultCompletesAsFailedWithinItsTimeout/slow.
INSTANTIATE_TEST_SUITE_P(LocalServer, FaultModes,
                         testing::Values(FaultCase{"slow", 5.0, true},
                                         FaultCase{"error500", 0.0, true},
                                         FaultCase{"json_error", 0.0, false},
                                         FaultCase{"garbage", 0.0, true},
                                         FaultCase{"drop", 0.0, true}),
                         [](const auto& row) { return std::string(row.param.mode); });

TEST_F(LiveBackend, UnreachableServerAndWrongKeyCompleteAsFailed) {
    // A port the server helper reports as closed, so the fetch fails to connect.
    Client unreachable("http://127.0.0.1:" + std::to_string(MakoTest::BackendServer::closedPort()),
                       kAppKey, kAppId);
    EXPECT_FALSE(run([](Collection& c) { c.fetch(); }, &unreachable)->ok);

    Client wrongKey(server.url(), "not-the-key-0000000000", kAppId);
    Request* request =
        wrongKey.createRequest(KORAPI::kMethodPost, "collection/tivara_players", Document(), "");
    // Zero stays until the callback stores a status, so the wait ends only once the server
    // answered; the test then expects that answer to be 401.
    long status = 0;
    request->callback = [&](Request* r) {
        EXPECT_FALSE(r->ok);
        status = r->httpStatus;
    };
    request->execute();
    ASSERT_TRUE(pumpUntil([&] { return status != 0; }));
    EXPECT_EQ(status, 401);
}

TEST_F(LiveBackend, FailingMultiHandleCompletesTheRequestAsFailed) {
    // The hook makes every multi perform report an internal error; it is reset right after the
    // operation so later tests use the real call.
    KORAPI::setMultiPerformForTesting([](CURLM*, int*) -> int { return CURLM_INTERNAL_ERROR; });
    auto c = run([](Collection& col) { col.fetch(); });
    KORAPI::setMultiPerformForTesting(nullptr);
    EXPECT_FALSE(c->ok);
}

// A quote or backslash in a value stays inside that value: the fetch finds only the document
// whose fbid is exactly that text, never player 42's.
TEST_F(LiveBackend, QuotesInQueryValuesMatchOnlyThemselves) {
    // Player 42 is created with debug set to 0 so that a value misread as extra query conditions
    // would match this document and be caught by the name check.
    create({{"fbid", "42"}, {"debug", "0"}, {"name", "victim"}});
    const std::vector<std::string> values = {
        R"(42"],["debug","=","0)",
        R"(42\"],[\"debug\",\"=\",\"0)",
        R"(end\)",
        R"(")",
    };
    for (const std::string& value : values) {
        create({{"fbid", value}, {"debug", "0"}, {"name", "self"}});
    }
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        auto found = fetch("fbid", value);
        EXPECT_TRUE(found->ok);
        ASSERT_EQ(found->results.size(), 1u);
        EXPECT_EQ(found->results[0].getString("fbid"), value);
        EXPECT_EQ(found->results[0].getString("name"), "self");
    }
    // A value of the same shape that no document holds yields an empty result.
    EXPECT_TRUE(fetch("fbid", R"(nobody"],["debug","=","0)")->results.empty());
}

TEST_F(LiveBackend, UpdateNeedsAUsableIdAndCannotLeaveItsPath) {
    // This is the only document created in the test, so the final fetch of everything must find
    // exactly it.
    create({{"fbid", "1"}});
    auto withoutId = run([](Collection& c) {
        c.document.setString("fbid", "1");
        c.update();
    });
    EXPECT_FALSE(withoutId->ok);

    // Ids holding path parts, a query or a fragment must all fail and leave the stored document
    // unchanged.
    for (const char* id : {"..", "x/../../tivara_players", "a?b=c#d"}) {
        SCOPED_TRACE(id);
        auto c = run([&](Collection& col) {
            col.document.setString("_id", id);
            col.document.setString("fbid", "2");
            col.update();
        });
        EXPECT_FALSE(c->ok);
    }
    // Nothing above created or changed a document: the one player is still as created.
    auto all = run([](Collection& c) { c.fetch(); });
    ASSERT_EQ(all->results.size(), 1u);
    EXPECT_EQ(all->results[0].getString("fbid"), "1");
}

TEST(BackendTransport, TlsPeerVerificationStaysOn) {
    MakoTest::BackendServer tlsServer(
        kAppId, kAppKey, std::string(MAKO_SOURCE_DIR) + "/tests/fixtures/services/self_signed.pem");
    ASSERT_TRUE(tlsServer.running());
    Client client(tlsServer.url(), kAppKey, kAppId);
    Request* request =
        client.createRequest(KORAPI::kMethodGet, "collection/tivara_players", Document(), "");
    bool done = false;
    request->callback = [&](Request* r) {
        done = true;
        EXPECT_FALSE(r->ok) << "a self-signed certificate must not be trusted";
        // Status 0 means no HTTP answer got through; the connection ended during the handshake.
        EXPECT_EQ(r->httpStatus, 0);
    };
    request->execute();
    EXPECT_TRUE(pumpUntil([&] { return done; }));
}

TEST(BackendTransport, PlainHttpOnlyToThisMachine) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // Any https host is allowed, with the scheme matched case-insensitively; plain http only for
    // 127.x, localhost and [::1]; lookalike hosts, a loopback address before an @, other schemes
    // and a missing scheme are refused.
    const Case cases[] = {
        {"https://backend.example/api", true},
        {"HTTPS://backend.example", true},
        {"http://127.0.0.1:8080", true},
        {"http://127.3.4.5/api", true},
        {"http://localhost:9000/api", true},
        {"http://[::1]:9000", true},
        {"http://backend.example/api", false},
        {"http://127.0.0.1.backend.example", false},
        {"http://localhost.backend.example", false},
        {"http://127.0.0.1@backend.example", false},
        {"http://10.0.0.1", false},
        {"ftp://127.0.0.1", false},
        {"127.0.0.1:8080", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KORAPI::isAllowedUrl(c.url), c.allowed) << c.url;
    }

    // A refused base URL never reaches the network: the request fails at the next pump.
    Client remote("http://backend.example", kAppKey, kAppId);
    Request* request =
        remote.createRequest(KORAPI::kMethodGet, "collection/tivara_players", Document(), "");
    std::string error;
    request->callback = [&](Request* r) { error = r->error; };
    request->execute();
    // One pump is enough: the refusal completes the request without waiting on the network.
    KORAPI::updateAll();
    EXPECT_NE(error.find("refused"), std::string::npos) << error;
}

}  // namespace
