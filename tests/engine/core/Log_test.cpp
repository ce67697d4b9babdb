// The logger: each message as one line, and a message longer than its buffer cut, not overflowed.
#include "engine/core/Log.h"

#include <string>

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

}  // namespace
