// The desktop's social network: a login opens the player's local profile when the game's backend
// answers (here the real local backend), and ends logged out when none does; the profile's name
// and its id, made once and kept.
#include "platform/desktop/DesktopSocialClient.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/resources/Params.h"
#include "platform/desktop/FilePlatform.h"
#include "platform/desktop/LocalProfile.h"
#include "services/korapi/Client.h"
#include "services/social/Facebook.h"
#include "tests/support/BackendServer.h"
#include "tests/support/TempDir.h"

namespace {

class DesktopLogin : public testing::Test {
  protected:
    void SetUp() override { Mako::setPlatform(&files); }
    void TearDown() override {
        Facebook::setClient(nullptr);
        Facebook::logout();
        Facebook::update();
        Mako::setPlatform(nullptr);
        Mako::Params::clear();
    }

    // Logs in through the client and runs frames (the backend's pump, then the social network's)
    // until the login has ended either way.
    int logIn(DesktopSocialClient& client) {
        Facebook::setClient(&client);
        Facebook::login();
        // The local backend answers within moments, however busy the machine.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Facebook::getState() == Facebook::kLoggingIn &&
               std::chrono::steady_clock::now() < deadline) {
            KORAPI::updateAll();
            Facebook::update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return Facebook::getState();
    }

    // A check that answers at once, as told.
    static DesktopSocialClient::BackendCheck answering(bool answers) {
        return [answers](std::function<void(bool)> answered) { answered(answers); };
    }

    MakoTest::TempDir store;
    FilePlatform files{"/nonexistent/", store.path()};
};

TEST_F(DesktopLogin, WithoutABackendTheGameStaysOffline) {
    DesktopSocialClient client(answering(false));
    EXPECT_EQ(logIn(client), Facebook::kLoggedOut);
    EXPECT_EQ(Facebook::userId, "");
    EXPECT_EQ(Mako::KeyValueStore::load(kProfileIdKey), "");
}

TEST_F(DesktopLogin, ALoginOpensTheLocalProfileWhoseIdIsMadeOnceAndKept) {
    Mako::KeyValueStore::save(kProfileNameKey, "Zoë");
    DesktopSocialClient client(answering(true));
    ASSERT_EQ(logIn(client), Facebook::kLoggedIn);
    EXPECT_EQ(Facebook::userName, "Zoë");
    const std::string id = Facebook::userId;
    EXPECT_EQ(id.rfind("local-", 0), 0u) << id;
    EXPECT_EQ(id.size(), 6u + 32u);
    EXPECT_EQ(Mako::KeyValueStore::load(kProfileIdKey), id);
    EXPECT_FALSE(Facebook::accessToken.empty());

    // Logged out and in again, and in a later run over the same store: the same player.
    Facebook::logout();
    DesktopSocialClient later(answering(true));
    ASSERT_EQ(logIn(later), Facebook::kLoggedIn);
    EXPECT_EQ(Facebook::userId, id);
}

TEST_F(DesktopLogin, WithoutANameOfItsOwnTheProfileTakesTheAccountsName) {
    DesktopSocialClient client(answering(true));
    ASSERT_EQ(logIn(client), Facebook::kLoggedIn);
    EXPECT_FALSE(Facebook::userName.empty());
}

// The player's last press wins: the backend's answer to a login that came after a logout, or
// after a newer login, opens nothing, whatever it says; the newer login's own answer decides.
TEST_F(DesktopLogin, AnAnswerAfterALogoutOrANewerLoginOpensNothing) {
    Mako::KeyValueStore::save(kProfileNameKey, "Zoë");
    std::vector<std::function<void(bool)>> asked;
    DesktopSocialClient client(
        [&asked](std::function<void(bool)> answered) { asked.push_back(std::move(answered)); });
    Facebook::setClient(&client);
    const auto settle = [] {
        for (int frame = 0; frame < 10; ++frame) {
            Facebook::update();
        }
        return Facebook::getState();
    };

    Facebook::login();
    Facebook::logout();
    ASSERT_EQ(asked.size(), 1u);
    asked[0](true);
    EXPECT_EQ(settle(), Facebook::kLoggedOut);
    EXPECT_FALSE(Facebook::hasSession());
    EXPECT_EQ(Facebook::userId, "");

    Facebook::login();
    Facebook::login();
    ASSERT_EQ(asked.size(), 3u);
    asked[2](true);
    ASSERT_EQ(settle(), Facebook::kLoggedIn);
    const std::string player = Facebook::userId;
    asked[1](false);
    EXPECT_EQ(settle(), Facebook::kLoggedIn) << "the older login's answer came last";
    EXPECT_EQ(Facebook::userId, player);
    EXPECT_EQ(asked.size(), 3u) << "no login was tried again";
}

TEST(LocalProfileName, IsTheAccountsFullNameElseItsLogin) {
    struct Case {
        const char* gecos;
        const char* login;
        const char* name;
    };
    const Case cases[] = {
        {"Ana Souza,Room 1,,", "ana", "Ana Souza"},
        {"", "ana", "ana"},
        {nullptr, "ana", "ana"},
        {",,,", "ana", "ana"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(accountDisplayName(c.gecos, c.login), c.name)
            << (c.gecos != nullptr ? c.gecos : "(none)");
    }
}

// The check the game uses asks the backend of its settings for the players' collection.
TEST_F(DesktopLogin, TheLocalBackendIsAskedWhetherItAnswers) {
    MakoTest::BackendServer server("local-release-app", "local-release-key");
    ASSERT_TRUE(server.running());
    const struct {
        std::string url;
        const char* key;
        int state;
    } cases[] = {
        {server.url(), "local-release-key", Facebook::kLoggedIn},
        {server.url(), "a-wrong-key", Facebook::kLoggedOut},
        {"http://127.0.0.1:" + std::to_string(MakoTest::BackendServer::closedPort()),
         "local-release-key", Facebook::kLoggedOut},
    };
    for (const auto& c : cases) {
        Mako::Params::clear();
        Mako::Params::merge(R"({"debug":false,"korapi_rel_url":")" + c.url +
                            R"(","korapi_rel_key":")" + c.key +
                            R"(","korapi_rel_id":"local-release-app"})");
        DesktopSocialClient client;
        EXPECT_EQ(logIn(client), c.state) << c.url << " " << c.key;
        Facebook::logout();
    }
}

}  // namespace
