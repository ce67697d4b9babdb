// Analytics: parameter parsing, what both clients receive, and the desktop event file.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/analytics/Analytics.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/TempDir.h"

namespace {

using Analytics::Params;
using Call = MakoTest::RecordingAnalytics::Call;

// Each case pairs a text with the expected parse: empty text gives no result at all rather than an
// empty map, a pair with a second colon such as "a:1:2" keeps the key with an empty value, a
// repeated key keeps its later value ("a:1,a:2" gives a=2), and a trailing or lone comma adds an
// empty key with an empty value.
TEST(Analytics, ParseParams) {
    struct Case {
        const char* text;
        std::optional<Params> params;
    };
    const Case cases[] = {
        {"", std::nullopt},
        {"id:2,score:340", Params{{"id", "2"}, {"score", "340"}}},
        {"id:rio", Params{{"id", "rio"}}},
        {"a:1,b", Params{{"a", "1"}, {"b", ""}}},
        {"a:1:2", Params{{"a", ""}}},
        {"a:1,a:2", Params{{"a", "2"}}},
        {"a:", Params{{"a", ""}}},
        {":v", Params{{"", "v"}}},
        {"a:1,", Params{{"a", "1"}, {"", ""}}},
        {",", Params{{"", ""}}},
    };
    for (const Case& c : cases) {
        // The text is streamed in quotes so an empty or comma-only case is readable in a failure
        // message.
        EXPECT_EQ(Analytics::parseParams(c.text), c.params) << '"' << c.text << '"';
    }
}

class AnalyticsClients : public testing::Test {
  protected:
    // One recorder stands in for both clients, so the calls of both land in a single ordered list,
    // each tagged with its service name, and the test can check the order across services.
    void SetUp() override { Analytics::setClients(&recorder, &recorder); }
    // Clearing the clients keeps later tests from reaching this fixture's recorder after it is
    // destroyed.
    void TearDown() override { Analytics::setClients(nullptr, nullptr); }
    MakoTest::RecordingAnalytics recorder;
};

TEST_F(AnalyticsClients, InitStartsBothServicesAndLogsKeysMasked) {
    testing::internal::CaptureStdout();
    Analytics::init("flurry-key-0123456789", "UA-0000-tracking-id");
    const std::string log = testing::internal::GetCapturedStdout();
    // Each key is logged as its first four characters and an ellipsis, e.g.
    // "flurry-key-0123456789" becomes "flur…", while the recorded startSession and
    // trackerWithTrackingId calls still get the whole keys.
    EXPECT_EQ(log, "[Analytics] init flurry: flur\u2026\n[Analytics] init ga: UA-0\u2026\n");
    const std::vector<Call> expected = {
        {"flurry", "setCrashReportingEnabled", "true"},
        {"flurry", "startSession", "flurry-key-0123456789"},
        {"ga", "setTrackUncaughtExceptions", "true"},
        {"ga", "setDispatchInterval", std::to_string(20.0)},
        {"ga", "setLogLevel", "4"},
        {"ga", "trackerWithTrackingId", "UA-0000-tracking-id"},
    };
    EXPECT_EQ(recorder.calls, expected);
}

TEST_F(AnalyticsClients, EachEventGoesToBothServices) {
    testing::internal::CaptureStdout();
    Analytics::logEvent("gameOver", "id:rio,score:340");
    Analytics::logTimedEvent("intro");
    Analytics::endTimedEvent("game", "id:sp");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[Analytics] logEvent: gameOver - id:rio,score:340\n"
              "[Analytics] logTimedEvent: intro - \n"
              "[Analytics] endTimedEvent: game - id:sp\n");
    // Every event reaches flurry first and ga second: flurry gets the parsed parameters (nothing
    // when none were given), ga gets the raw text with a kind of event, start or finish.
    const std::vector<Call> expected = {
        {"flurry", "logEvent", "gameOver", Params{{"id", "rio"}, {"score", "340"}}},
        {"ga", "send", "gameOver", std::nullopt, "event", "id:rio,score:340"},
        {"flurry", "logTimedEvent", "intro", std::nullopt},
        {"ga", "send", "intro", std::nullopt, "start", ""},
        {"flurry", "endTimedEvent", "game", Params{{"id", "sp"}}},
        {"ga", "send", "game", std::nullopt, "finish", "id:sp"},
    };
    EXPECT_EQ(recorder.calls, expected);
}

TEST(AnalyticsDesktop, EventsAreAppendedAsJsonLinesWhenAFileIsSet) {
    const MakoTest::TempDir dir;
    const std::string file = dir.file("analytics_events.jsonl");
    testing::internal::CaptureStdout();
    // Captured stdout is discarded; only the file matters, and the event logged before
    // setEventFile must not appear in it.
    Analytics::logEvent("intro_play");  // no file yet: only the log line
    Analytics::setEventFile(file);
    Analytics::logEvent("levelSelect_play", "id:rio");
    Analytics::logTimedEvent("game", "id:\"quoted\"");
    Analytics::endTimedEvent("load");
    // An empty name stops the appending before the file is read back.
    Analytics::setEventFile("");
    testing::internal::GetCapturedStdout();

    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // The quotes inside the value arrive escaped, and an event without parameters writes params as
    // null.
    const std::vector<std::string> expected = {
        R"({"kind":"event","name":"levelSelect_play","params":{"id":"rio"}})",
        R"({"kind":"timed","name":"game","params":{"id":"\"quoted\""}})",
        R"({"kind":"end","name":"load","params":null})",
    };
    EXPECT_EQ(lines, expected);
}

}  // namespace
