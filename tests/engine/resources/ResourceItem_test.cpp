// Text items on real files: the text as C strings would read it, missing files, and a second
// request of a loaded item.
#include "engine/resources/ResourceItem.h"

#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPlatform.h"

namespace {

class ResourceItemTest : public ::testing::Test {
  protected:
    void SetUp() override { Mako::setPlatform(&platform_); }
    void TearDown() override { Mako::setPlatform(nullptr); }

    MakoTest::TempDir dir_;
    MakoTest::TestPlatform platform_{dir_.path() + "/"};
};

TEST_F(ResourceItemTest, TextItemsReadTheirFileUpToTheFirstZeroByte) {
    struct Case {
        const char* file;
        std::string bytes;
        const char* text;
    };
    const Case cases[] = {
        {"plain.json", "{\"a\": 1}", "{\"a\": 1}"},
        {"zero.json", std::string("{\"a\": 1}\0garbage", 16), "{\"a\": 1}"},
        {"empty.json", "", ""},
        {"missing.json", "", ""},  // not written
    };
    for (const Case& c : cases) {
        if (std::string(c.file) != "missing.json") {
            dir_.write(c.file, c.bytes);
        }
        Mako::ResourceItemString item(c.file, c.file, "string", "g", "");
        EXPECT_EQ(item.object(), nullptr);
        item.load();
        ASSERT_NE(item.text(), nullptr) << c.file;
        EXPECT_EQ(*item.text(), c.text) << c.file;
        EXPECT_FALSE(item.isLoaded());  // until the next poll
        item.update();
        EXPECT_TRUE(item.isLoaded());
    }
}

TEST_F(ResourceItemTest, ALoadedItemIsNotLoadedAgain) {
    dir_.write("a.json", "first");
    Mako::ResourceItemString item("a.json", "a.json", "params", "g", "");
    item.load();
    item.update();
    const std::string* text = item.text();
    dir_.write("a.json", "second");
    testing::internal::CaptureStdout();
    item.load();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(item.text(), text);
    EXPECT_EQ(*item.text(), "first");
    // Unloading logs, drops the text and lets a later load read the file again.
    testing::internal::CaptureStdout();
    item.unload();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[Resources] unload params: a.json -- a.json\n");
    EXPECT_EQ(item.object(), nullptr);
    item.load();
    EXPECT_EQ(*item.text(), "second");
}

}  // namespace
