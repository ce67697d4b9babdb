// Every test of a program that links the social network starts with it as a fresh process has it:
// logged out, the offline client installed, nothing on its way, whatever the test before left.
// Compiled into each such program itself, so that the listener below is always registered.
#include <gtest/gtest.h>

#include "services/social/Facebook.h"

namespace {

class ForgetSocialNetwork final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { Facebook::reset(); }
};

// GoogleTest takes the listener over; registered before main runs any test.
const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetSocialNetwork);
    return true;
}();

}  // namespace
