// The logger: each message as one line, and a message longer than its buffer cut, not overflowed.
#include "engine/core/Log.h"

#include <set>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

TEST(Log, WritesTheMessageAndOneNewline) {
    testing::internal::CaptureStdout();
    Mako::printLog("[Resources] load start - group: %s", "preload");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[Resources] load start - group: preload\n");
}

TEST(Log, LongestMessageIsWrittenWholeAndLongerOnesAreCut) {
    const std::string longest(Mako::kLogBufferSize - 1, 'x');
    testing::internal::CaptureStdout();
    Mako::printLog("%s", longest.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), longest + "\n");

    const std::string tooLong(Mako::kLogBufferSize + 100, 'y');
    testing::internal::CaptureStdout();
    Mako::printLog("%s", tooLong.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              std::string(Mako::kLogBufferSize - 1, 'y') + "\n");
}

TEST(Log, LinesOfTwoThreadsNeverMix) {
    // A loader thread logs while the main thread does: every captured line must be one whole
    // message, never one thread's text with the other's run into it.
    testing::internal::CaptureStdout();
    std::thread loader([] {
        for (int i = 0; i < 2000; ++i) {
            Mako::printLog("[Loader] %s", "decoded an image");
        }
    });
    for (int i = 0; i < 2000; ++i) {
        Mako::printLog("[Main] %s", "frame");
    }
    loader.join();
    std::istringstream lines(testing::internal::GetCapturedStdout());
    std::set<std::string> seen;
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        seen.insert(line);
    }
    EXPECT_EQ(count, 4000);
    EXPECT_EQ(seen, (std::set<std::string>{"[Loader] decoded an image", "[Main] frame"}));
}

}  // namespace
