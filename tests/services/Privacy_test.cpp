// Nothing secret in what the game prints: a whole login and backend sync, with every line of
// standard output and standard error captured, shows neither the application key nor the
// player's access token.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "services/korapi/Client.h"
#include "services/korapi/Collection.h"
#include "services/social/Facebook.h"
#include "services/social/LocalSocialClient.h"
#include "tests/support/BackendServer.h"

namespace {

constexpr const char* kPrivacyAppId = "runa-test";
constexpr const char* kSecretAppKey = "secret-app-key-7d2e91c4b5a8";
constexpr const char* kToken = "secret-access-token-51fe0a9c";

// Pumps frames, as the main loop does, until the collection's operation has completed.
void runToCompletion(Collection& c) {
    // The callback sets `done`; the loop pumps the backend and the social module as the main loop
    // does. The ten-second deadline ends a request that never completes, and ASSERT_TRUE then
    // fails the test.
    bool done = false;
    c.callback = [&done](Collection*) { done = true; };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        KORAPI::updateAll();
        Facebook::update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(done);
    EXPECT_TRUE(c.ok);
}

std::unique_ptr<Collection> players(KORAPI::Client& client) {
    auto c = std::make_unique<Collection>();
    c->name = "tivara_players";
    c->client = &client;
    return c;
}

TEST(Privacy, ALoginAndSyncPrintNeitherTheKeyNorTheToken) {
    // The test server is started with the same app id and key that the client sends.
    MakoTest::BackendServer server(kPrivacyAppId, kSecretAppKey);
    ASSERT_TRUE(server.running());
    Facebook::LocalSocialClient social(Facebook::LocalIdentity{"4242", "Bia", kToken});
    Facebook::setClient(&social);

    // Capture starts before the client is built, so its init line is caught as well.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    KORAPI::Client client(server.url(), kSecretAppKey, kPrivacyAppId);
    Facebook::login();
    for (int i = 0; i < 5; ++i) {
        Facebook::update();
    }
    // The player document carries the token, as the player-stats sync sends it.
    auto create = players(client);
    create->document.setString("fbid", Facebook::userId);
    create->document.setString("accessToken", Facebook::accessToken);
    create->document.setString("name", Facebook::userName);
    create->create();
    runToCompletion(*create);

    auto fetch = players(client);
    fetch->addQuery("fbid", "=", Facebook::userId);
    fetch->fetch();
    runToCompletion(*fetch);
    ASSERT_EQ(fetch->results.size(), 1u);

    auto update = players(client);
    update->document.setString("_id", fetch->results[0].getString("_id"));
    update->document.setString("fbid", Facebook::userId);
    update->document.setString("accessToken", Facebook::accessToken);
    update->document.setString("name", Facebook::userName);
    update->update();
    runToCompletion(*update);
    Facebook::postAchievement("earn_coins");
    Facebook::logout();
    // One more frame lets logout's answer be delivered while output is still captured.
    Facebook::update();
    const std::string printed =
        testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    Facebook::setClient(nullptr);

    // The fetched document holds the token, so the checks below show that it was sent but never
    // printed.
    EXPECT_EQ(fetch->results[0].getString("accessToken"), kToken) << "the token did travel";
    // These two lines prove that the capture did catch the run's logs, so the two absences below
    // mean something.
    EXPECT_NE(printed.find("[KORAPI] init - url:"), std::string::npos) << "the run was logged";
    EXPECT_NE(printed.find("[Facebook] username:Bia fbid:4242"), std::string::npos);
    EXPECT_EQ(printed.find(kSecretAppKey), std::string::npos) << printed;
    EXPECT_EQ(printed.find(kToken), std::string::npos) << printed;
}

}  // namespace
