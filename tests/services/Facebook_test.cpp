// The social-network module's state machine over a scripted client, and the desktop clients.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/social/Facebook.h"
#include "services/social/LocalSocialClient.h"
#include "tests/support/ScriptedSocialClient.h"

namespace {

// Keeps every state reported, in order, so a test can compare the whole sequence at once.
class StateRecorder : public Mako::FacebookListener {
  public:
    void onFacebookStateChange(int state) override { states.push_back(state); }
    std::vector<int> states;
};

class SocialNetwork : public testing::Test {
  protected:
    // The share link and picture set here show up later in the share fields that are checked.
    // Capture starts at once so that logged() and systemLog() can read the output.
    void SetUp() override {
        Facebook::setClient(&scripted);
        Facebook::listener = &heard;
        Facebook::shareLink = "https://link.example";
        Facebook::sharePicture = "https://link.example/pic.png";
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
    }
    // The module's members are static and outlive each test, so the client, listener, state,
    // session and user all go back to their defaults here.
    void TearDown() override {
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        Facebook::setClient(nullptr);
        Facebook::listener = nullptr;
        Facebook::state = Facebook::kLoggedOut;
        Facebook::sessionOpen = false;
        Facebook::clearUser();
    }
    // Runs frames until every scripted answer has been delivered.
    void settle() {
        // The limit of twenty frames stops a script that never goes idle from looping forever.
        for (int i = 0; i < 20 && !scripted.idle(); ++i) {
            Facebook::update();
        }
    }
    // What was logged since the last call.
    std::string logged() {
        // Reading captured output ends the capture, so it is restarted straight away; without
        // that, later output would not be caught.
        const std::string text = testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        return text;
    }
    // What went to the system log since the last call.
    std::string systemLog() {
        // The same restart as in logged(), for standard error, where the module's outcome lines
        // go.
        const std::string text = testing::internal::GetCapturedStderr();
        testing::internal::CaptureStderr();
        return text;
    }

    MakoTest::ScriptedSocialClient scripted;
    StateRecorder heard;
};

// `publish` and `plain` are the scripted answers to the two session openings, used in order.
// `heard` is the expected state sequence, in which 1 is logging in, 2 logged in and 0 logged out.
struct LoginCase {
    const char* name;
    std::vector<int> publish;
    std::vector<int> plain;
    bool profileFails;
    int logins;
    std::vector<int> heard;
    bool loggedIn;
};

TEST_F(SocialNetwork, LoginSequences) {
    const LoginCase cases[] = {
        {"publish refused, plain accepted", {257}, {513}, false, 1, {1, 2}, true},
        {"publish still opening, plain accepted", {2}, {513}, false, 1, {1, 2}, true},
        {"publish and plain refused", {257}, {257}, false, 1, {1, 0}, false},
        {"profile error", {513}, {}, true, 1, {1, 0}, false},
        {"plain accepted, profile error", {257}, {513}, true, 1, {1, 0}, false},
        // The second login closes the first session, whose open completion then reports 258.
        {"late closed-session completion", {513, 513}, {}, false, 2, {1, 2, 1, 2}, true},
    };
    for (const LoginCase& c : cases) {
        SCOPED_TRACE(c.name);
        scripted.publishAnswers.assign(c.publish.begin(), c.publish.end());
        scripted.plainAnswers.assign(c.plain.begin(), c.plain.end());
        // A profile error makes the details request fail, which ends the login logged out even
        // after a session has opened.
        scripted.profileError =
            c.profileFails ? std::optional<std::string>("denied") : std::nullopt;
        heard.states.clear();
        for (int i = 0; i < c.logins; ++i) {
            const size_t before = heard.states.size();
            // Each case runs login `logins` times and settles after each one, so the states heard
            // build up across the calls.
            Facebook::login();
            // Nothing is answered inside the call: only "logging in" is heard, fields are empty.
            EXPECT_EQ(heard.states.size(), before + 1);
            EXPECT_EQ(Facebook::getState(), Facebook::kLoggingIn);
            EXPECT_EQ(Facebook::userId, "");
            settle();
        }
        EXPECT_EQ(heard.states, c.heard);
        EXPECT_EQ(Facebook::hasSession(), c.loggedIn);
        // A success takes its fields from the scripted client ("1001", "Ana", "scripted-token"); a
        // failure leaves all three empty.
        EXPECT_EQ(Facebook::userId, c.loggedIn ? "1001" : "");
        EXPECT_EQ(Facebook::userName, c.loggedIn ? "Ana" : "");
        EXPECT_EQ(Facebook::accessToken, c.loggedIn ? "scripted-token" : "");
        // Logging out and settling leaves the module logged out before the next case assigns its
        // script.
        Facebook::logout();
        settle();
    }
}

TEST_F(SocialNetwork, LoginAsksForPublishingThenFallsBackToAPlainSession) {
    scripted.publishAnswers = {257};
    Facebook::login();
    settle();
    // A login first closes any session and asks for a publishing session. After the refusal it
    // opens a plain session, and only then requests the user's details.
    const std::vector<std::string> calls = {"close", "openPublish publish_actions 20 1",
                                            "openPlain", "requestMe"};
    EXPECT_EQ(scripted.calls, calls);
}

TEST_F(SocialNetwork, LogoutWhileLoggedOutTellsNobodyButClosesTheSession) {
    Facebook::userId = "stale";
    Facebook::logout();
    EXPECT_TRUE(heard.states.empty());
    // With no state change there is nothing to report, but the session is still closed and the
    // stale user id is cleared.
    EXPECT_EQ(scripted.calls, std::vector<std::string>{"close"});
    EXPECT_EQ(Facebook::userId, "");
}

TEST_F(SocialNetwork, AchievementIsPostedOnlyWhenLoggedInWithAUserId) {
    // This call and the one during logging in make no post. If they did, systemLog() below would
    // hold extra "posted" lines, since stderr has been captured since SetUp.
    Facebook::postAchievement("earn_coins");  // no session
    Facebook::login();
    Facebook::update();  // the session opens; the user's details are still on their way
    ASSERT_TRUE(Facebook::hasSession());
    ASSERT_EQ(Facebook::getState(), Facebook::kLoggingIn);
    Facebook::postAchievement("earn_coins");
    settle();
    ASSERT_EQ(Facebook::getState(), Facebook::kLoggedIn);
    scripted.calls.clear();

    Facebook::postAchievement("earn_coins");
    // The graph call goes out within postAchievement itself, to the user id's achievements path.
    // Its outcome reaches the system log only after settling.
    EXPECT_EQ(
        scripted.calls,
        std::vector<std::string>{"graph POST 1001/achievements "
                                 "achievement=https://runa.example/achievements/earn_coins.html;"});
    settle();
    EXPECT_EQ(systemLog(), "[Facebook] Achievement posted\n");

    // A graph error makes the next answer fail, which is logged as a report error.
    scripted.graphError = "offline";
    Facebook::postAchievement("earn_coins");
    settle();
    EXPECT_EQ(systemLog(), "[Facebook] Achievement report error\n");
}

TEST_F(SocialNetwork, ShareUsesTheDialogOrTheFeedAndLogsTheOutcome) {
    struct Case {
        bool dialog;
        Facebook::Dictionary results;
        int feedResult;
        Facebook::Error error;
        const char* systemLine;
    };
    // On the feed, result 1 counts as canceled and 0 as published. On the dialog, the "cancel"
    // gesture counts as canceled and "post" as published. An error gives the error line on either
    // path.
    const Case cases[] = {
        {false, {}, 1, std::nullopt, "[Facebook] User canceled story publishing.\n"},
        {false, {}, 0, std::nullopt, "[Facebook] Story published.\n"},
        {false, {}, 0, "failed", "[Facebook] Error publishing story.\n"},
        {true,
         {{"completionGesture", "cancel"}},
         0,
         std::nullopt,
         "[Facebook] User canceled story publishing.\n"},
        {true, {{"completionGesture", "post"}}, 0, std::nullopt, "[Facebook] Story published.\n"},
        {true, {}, 0, "failed", "[Facebook] Error publishing story.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.systemLine);
        scripted.shareDialogAvailable = c.dialog;
        scripted.shareResults = c.results;
        scripted.feedResult = c.feedResult;
        scripted.dialogError = c.error;
        scripted.calls.clear();
        Facebook::share("Title", "Desc", "Cap");
        // The fields appear in name order, each written as key=value followed by a semicolon.
        const std::string fields =
            "caption=Cap;description=Desc;link=https://link.example;name=Title;"
            "picture=https://link.example/pic.png;";
        EXPECT_EQ(scripted.calls,
                  std::vector<std::string>{(c.dialog ? "shareDialog " : "feed ") + fields});
        EXPECT_EQ(systemLog(), "") << "the outcome arrives later";
        settle();
        EXPECT_EQ(systemLog(), c.systemLine);
    }
}

TEST_F(SocialNetwork, OpenedUrlsGoToTheClient) {
    // The url reaches the client unchanged, and handleOpenURL reports true.
    EXPECT_TRUE(Facebook::handleOpenURL("fb123://authorize"));
    EXPECT_EQ(scripted.calls, std::vector<std::string>{"openURL fb123://authorize"});
}

TEST_F(SocialNetwork, DesktopDefaultIsOfflineAndTheLoginEndsLoggedOut) {
    // With no client installed the module falls back to the offline client, whose login reports
    // logging in and then logged out. A share is reported as canceled, and a line containing
    // "[SocialClient] offline" reaches standard output.
    Facebook::setClient(nullptr);
    Facebook::login();
    for (int i = 0; i < 5; ++i) {
        Facebook::update();
    }
    EXPECT_EQ(heard.states, (std::vector<int>{1, 0}));
    EXPECT_FALSE(Facebook::hasSession());
    Facebook::share("Title", "Desc", "Cap");
    Facebook::update();
    EXPECT_EQ(systemLog(), "[Facebook] User canceled story publishing.\n");
    const std::string log = logged();
    EXPECT_NE(log.find("[SocialClient] offline"), std::string::npos) << log;
}

// What one test leaves, the next never meets: after a reset the module is logged out with no user
// and no listener, its client is the offline one, and no answer still on its way is delivered,
// neither the installed client's nor the offline client's.
TEST_F(SocialNetwork, AResetForgetsWhatAnEarlierTestLeft) {
    Facebook::LocalSocialClient local(Facebook::LocalIdentity{"4242", "Bia", "local-token"});
    Facebook::setClient(&local);
    Facebook::login();
    for (int i = 0; i < 5; ++i) {
        Facebook::update();
    }
    ASSERT_EQ(Facebook::getState(), Facebook::kLoggedIn);
    // Two logins are left unanswered, one queued in the local client and one in the offline
    // client, so the reset has pending answers to drop.
    Facebook::login();  // its answers wait in the local client
    Facebook::setClient(nullptr);
    Facebook::login();  // and this one's in the offline client

    Facebook::reset();
    EXPECT_EQ(Facebook::getState(), Facebook::kLoggedOut);
    EXPECT_FALSE(Facebook::hasSession());
    EXPECT_EQ(Facebook::userId, "");
    EXPECT_EQ(Facebook::accessToken, "");
    EXPECT_EQ(Facebook::listener, nullptr);
    // After the reset the client is no longer the local one.
    EXPECT_NE(&Facebook::client(), static_cast<Facebook::ISocialClient*>(&local));
    // The listener is installed again after the reset so that any late delivery would be heard.
    // Calling logged() discards the earlier output, so the check below sees only these frames.
    Facebook::listener = &heard;
    heard.states.clear();
    logged();
    for (int i = 0; i < 5; ++i) {
        Facebook::update();
    }
    EXPECT_TRUE(heard.states.empty());
    EXPECT_EQ(logged(), "") << "an answer of before the reset was delivered";
    EXPECT_EQ(Facebook::getState(), Facebook::kLoggedOut);
}

TEST_F(SocialNetwork, LocalIdentityLogsInForReal) {
    Facebook::LocalSocialClient local(Facebook::LocalIdentity{"4242", "Bia", "local-token"});
    Facebook::setClient(&local);
    auto frames = [] {
        for (int i = 0; i < 5; ++i) {
            Facebook::update();
        }
    };
    Facebook::login();
    frames();
    // The local client completes a real login within five frames, with the fields taken from its
    // identity.
    EXPECT_EQ(heard.states, (std::vector<int>{1, 2}));
    EXPECT_EQ(Facebook::userId, "4242");
    EXPECT_EQ(Facebook::userName, "Bia");
    EXPECT_EQ(Facebook::accessToken, "local-token");

    Facebook::postAchievement("jump_trunks");
    Facebook::share("Title", "Desc", "Cap");
    frames();
    // Both the post and the share succeed, and their lines appear in the order the calls were
    // made.
    EXPECT_EQ(systemLog(), "[Facebook] Achievement posted\n[Facebook] Story published.\n");

    Facebook::login();  // again, while logged in
    frames();
    Facebook::logout();
    frames();
    // A second login while logged in reports 1 and 2 again. Logout reports 0 and clears the token
    // both in the module and in the client.
    EXPECT_EQ(heard.states, (std::vector<int>{1, 2, 1, 2, 0}));
    EXPECT_EQ(Facebook::accessToken, "");
    EXPECT_EQ(local.activeSessionAccessToken(), "");
}

}  // namespace
