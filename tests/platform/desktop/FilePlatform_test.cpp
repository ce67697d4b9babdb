// The test platform installed behind the engine's free platform functions.
#include "platform/desktop/FilePlatform.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

TEST(FilePlatform, ServesTheEnginesPlatformCalls) {
    MakoTest::TempDir resources;
    MakoTest::TempDir data;
    resources.write("default/resources.json", "{\"items\": []}\r\n");
    {
        // Relative names read through the engine are found under the resources folder, so the bare
        // name below reads the file just written.
        FilePlatform platform(resources.path() + "/", data.path());
        Mako::setPlatform(&platform);
        EXPECT_EQ(Mako::readTextFile("default/resources.json"), "{\"items\": []}\r\n");
        // The binary read keeps the carriage return: 13 characters of JSON plus CR and LF make 15
        // bytes.
        EXPECT_EQ(Mako::readBinaryFile("default/resources.json").size(), 15u);
        EXPECT_TRUE(Mako::fileExists(resources.file("default/resources.json")));
        // The existence check resolves names differently from the reads: the full path is found,
        // but the bare name is not.
        EXPECT_FALSE(Mako::fileExists("default/resources.json"));
        Mako::KeyValueStore::save("shop_money", "120");
        EXPECT_EQ(Mako::KeyValueStore::load("shop_money"), "120");

        testing::internal::CaptureStdout();
        Mako::enableTextureContext();
        Mako::disableTextureContext();
        Mako::enableTextureContext();
        const std::string log = testing::internal::GetCapturedStdout();
        // Three texture context calls print one line in all.
        EXPECT_EQ(log,
                  "[FilePlatform] no texture context to switch; uploads use the current one\n");
        // Unset before the scope ends so the engine keeps no pointer to the destroyed platform.
        Mako::setPlatform(nullptr);
    }
    FilePlatform restarted(resources.path() + "/", data.path());
    // A fresh platform over the same data folder reads the value back, so the save reached disk.
    EXPECT_EQ(restarted.keyValueLoad("shop_money"), "120");
}

}  // namespace
