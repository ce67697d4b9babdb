// The configuration dictionary: which value a key finds after several merges, and what reads of
// missing or mistyped keys give.
#include "engine/resources/Params.h"

#include <gtest/gtest.h>

namespace {

class ParamsTest : public ::testing::Test {
  protected:
    void SetUp() override { Mako::Params::clear(); }
    void TearDown() override { Mako::Params::clear(); }
};

TEST_F(ParamsTest, FirstMergedValueWinsAndLaterFilesOnlyAdd) {
    Mako::Params::merge(R"({"debug": true, "url": "http://first"})");
    Mako::Params::merge(R"({"DEBUG": false, "url": "http://second", "enableShop": true})");
    EXPECT_TRUE(Mako::Params::getBool("debug"));
    EXPECT_EQ(Mako::Params::getString("url"), "http://first");
    EXPECT_TRUE(Mako::Params::getBool("enableShop"));
}

TEST_F(ParamsTest, KeysIgnoreAsciiCaseOnly) {
    Mako::Params::merge(R"({"Mute": true, "\u00c9t\u00e9": "x"})");
    EXPECT_TRUE(Mako::Params::getBool("mute"));
    EXPECT_TRUE(Mako::Params::getBool("MUTE"));
    EXPECT_EQ(Mako::Params::getString("\u00c9t\u00e9"), "x");
    EXPECT_EQ(Mako::Params::getString("\u00e9t\u00e9"), "");  // not an ASCII letter
    EXPECT_FALSE(Mako::Params::getBool("mut"));               // whole keys only
}

TEST_F(ParamsTest, ReadsOfOtherTypesAndMissingKeysAreEmptyAndFalse) {
    // Missing keys and reads before any merge must not crash.
    EXPECT_EQ(Mako::Params::getString("url"), "");
    EXPECT_FALSE(Mako::Params::getBool("debug"));
    Mako::Params::merge(R"({"one": 1, "yes": "true", "flag": true, "nothing": null,
                            "list": [1], "object": {"debug": true}, "debug": "true"})");
    struct Case {
        const char* key;
        const char* asString;
        bool asBool;
    };
    const Case cases[] = {
        {"one", "", false},       {"yes", "true", false}, {"flag", "", true},
        {"nothing", "", false},   {"list", "", false},    {"object", "", false},
        {"debug", "true", false},  // the nested "debug" is not a top-level member
        {"absent", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mako::Params::getString(c.key), c.asString) << c.key;
        EXPECT_EQ(Mako::Params::getBool(c.key), c.asBool) << c.key;
    }
}

TEST_F(ParamsTest, TextsThatAreNotObjectsAddNothing) {
    for (const char* text : {"", "not json", "[1, 2]", "\"debug\"", "{\"debug\": true"}) {
        Mako::Params::merge(text);
    }
    // A dropped member leaves the key free for a later file.
    Mako::Params::merge(R"({"debug": null})");
    Mako::Params::merge(R"({"debug": true})");
    EXPECT_TRUE(Mako::Params::getBool("debug"));
}

}  // namespace
