// KORAPI::Document, the backend client's formatter and the masking of secrets.
#include <string>

#include <gtest/gtest.h>

#include "services/korapi/Client.h"
#include "services/korapi/Document.h"
#include "services/korapi/Format.h"

namespace {

using KORAPI::Document;

// The parsed text holds both "fbid" and "FBID", yet asking for "FBID" gives "42": a lookup ignores
// case and the earlier member in text order wins. Numbers, nested objects and absent names all
// read back as the empty string.
TEST(Document, LooksUpStringsIgnoringCaseFirstMemberWinning) {
    Document d;
    d.parse(R"({"fbid":"42","FBID":"7","score":340,"inner":{"a":"b"}})");
    EXPECT_EQ(d.getString("FBID"), "42");
    EXPECT_EQ(d.getString("score"), "") << "numbers are not strings";
    EXPECT_EQ(d.getString("inner"), "");
    EXPECT_EQ(d.getString("missing"), "");

    // A second setString under an existing name adds a member rather than replacing it, so "Ana"
    // still wins and the size is the four parsed members plus two set ones, six.
    d.setString("name", "Ana");
    d.setString("name", "Bia");
    EXPECT_EQ(d.getString("name"), "Ana");
    EXPECT_EQ(d.size(), 6);
}

// Copies share one tree, so a write through b is seen through a. Parse gives only b a new tree,
// which leaves a at "42".
TEST(Document, CopiesShareOneTreeAndParseRebindsOnlyItsCopy) {
    Document a;
    Document b = a;
    b.setString("fbid", "42");
    EXPECT_EQ(a.getString("fbid"), "42");
    b.parse(R"({"fbid":"7"})");
    EXPECT_EQ(a.getString("fbid"), "42");
    EXPECT_EQ(b.getString("fbid"), "7");

    b.parse("[1,2]");
    EXPECT_EQ(b.size(), 0) << "a text that is not an object leaves an empty document";
}

// The captured output holds one line, so only a key that is found prints its log line; an index
// past the end gives "" and prints nothing.
TEST(Document, KeyAtNamesTheMemberAndPrintsIt) {
    Document d;
    d.setString("qa0", "x");
    testing::internal::CaptureStdout();
    EXPECT_EQ(d.keyAt(0), "qa0");
    EXPECT_EQ(d.keyAt(1), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[KORAPI] [Document] keyAt - qa0\n");
}

TEST(Document, RequestBodyWrapsTheFormattedDocument) {
    // The constructor takes the base url, then the key, then the id, as the X-App-Key and X-App-Id
    // headers show.
    KORAPI::Client client("http://127.0.0.1:9", "key", "id");
    EXPECT_EQ(client.createRequest(KORAPI::kMethodGet, "p", Document(), "")->body,
              "{\"data\":{\n}}");
    Document d;
    d.setString("fbid", "42");
    KORAPI::Request* r = client.createRequest(KORAPI::kMethodPost, "collection/x", d, "");
    // Each member goes on its own line: a tab, the quoted name, a colon, another tab, then the
    // quoted value.
    EXPECT_EQ(r->body, "{\"data\":{\n\t\"fbid\":\t\"42\"\n}}");
    // The url joins the base and the path with one slash.
    EXPECT_EQ(r->url, "http://127.0.0.1:9/collection/x");
    const std::vector<std::string> headers = {"Content-Type: application/json", "X-App-Id: id",
                                              "X-App-Key: key"};
    EXPECT_EQ(r->headers, headers);
}

TEST(Format, LongTextsAreNeverCut) {
    // A request body is built through format: cutting it would send a broken document.
    const std::string big(KORAPI::kFormatBufferSize + 1000, 'x');
    EXPECT_EQ(KORAPI::format("{\"data\":%s}", big.c_str()), "{\"data\":" + big + "}");
    // Format takes printf-style conversions such as %i.
    EXPECT_EQ(KORAPI::format("qa%i", 3), "qa3");
}

TEST(Format, SecretsAreMaskedForLogs) {
    struct Case {
        const char* secret;
        const char* shown;
    };
    // Secrets of fewer than sixteen characters show only the ellipsis, and an empty one stays
    // empty. From sixteen characters on, the first four are kept before the ellipsis, so 15 and 16
    // sit on either side of the boundary.
    const Case cases[] = {
        {"", ""},
        {"short", "\u2026"},
        {"0123456789abcde", "\u2026"},
        {"0123456789abcdef", "0123\u2026"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KORAPI::maskSecret(c.secret), c.shown) << c.secret;
    }
}

}  // namespace
