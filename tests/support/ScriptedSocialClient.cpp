// The scripted social-network client for tests. Test thread only.
#include "tests/support/ScriptedSocialClient.h"

namespace MakoTest {

namespace {

// Writes "key=value;" for each entry in the dictionary's order. For example, {link: a} gives
// "link=a;", and an empty dictionary gives "".
std::string describe(const Facebook::Dictionary& params) {
    std::string text;
    for (const auto& [key, value] : params) {
        text += key + "=" + value + ";";
    }
    return text;
}

}  // namespace

// Always recorded. Only a session opened by an answer counted as open has a completion to re-fire.
void ScriptedSocialClient::closeActiveSession() {
    calls.push_back("close");
    if (openCompletion_) {
        // Like the real package: closing an open session re-fires its open completion.
        pending_.post([done = std::move(openCompletion_)] { done(Facebook::kSessionClosed); });
        // Cleared explicitly, so a second close finds nothing to re-fire.
        openCompletion_ = nullptr;
    }
    // From here the access token reads as empty.
    sessionOpen_ = false;
}

void ScriptedSocialClient::openActiveSessionWithPublishPermissions(
    const std::vector<std::string>& permissions, int defaultAudience, bool allowLoginUI,
    Facebook::SessionCompletion done) {
    // Names are joined with no separator, so {"publish_actions"} gives "publish_actions".
    std::string names;
    for (const std::string& p : permissions) {
        names += p;
    }
    // allowLoginUI prints as 1 or 0 through its integer conversion.
    calls.push_back("openPublish " + names + " " + std::to_string(defaultAudience) + " " +
                    std::to_string(allowLoginUI));
    open(publishAnswers, std::move(done));
}

void ScriptedSocialClient::openPlainSession(Facebook::SessionCompletion done) {
    calls.push_back("openPlain");
    open(plainAnswers, std::move(done));
}

// Takes the oldest scripted answer from the given queue, or kSessionOpen when the queue is empty,
// and delivers it only on update().
void ScriptedSocialClient::open(std::deque<int>& answers, Facebook::SessionCompletion done) {
    int answer = Facebook::kSessionOpen;
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    // Any answer other than opening, login failure or closed counts as an open session.
    const bool opened = answer != Facebook::kSessionOpening &&
                        answer != Facebook::kSessionClosedLoginFailed &&
                        answer != Facebook::kSessionClosed;
    if (opened) {
        sessionOpen_ = true;
        // Copied rather than moved, because done is also moved into the posted call below. The
        // kept copy is what a later close re-fires.
        openCompletion_ = done;
    }
    pending_.post([answer, done = std::move(done)] { done(answer); });
}

void ScriptedSocialClient::requestMe(Facebook::UserCompletion done) {
    calls.push_back("requestMe");
    // profileError and user are read when update() runs, not when the request is made. Changes
    // made in between therefore show, and the client must outlive its pending calls.
    pending_.post([this, done = std::move(done)] {
        if (profileError) {
            done(std::nullopt, profileError);
        } else {
            done(user, std::nullopt);
        }
    });
}

std::string ScriptedSocialClient::activeSessionAccessToken() const {
    // An empty token whenever no scripted open has succeeded since the last close.
    return sessionOpen_ ? token : "";
}

bool ScriptedSocialClient::canPresentShareDialog(const Facebook::ShareParams&) const {
    return shareDialogAvailable;
}

void ScriptedSocialClient::presentShareDialog(const Facebook::ShareParams& params,
                                              Facebook::ShareCompletion done) {
    calls.push_back("shareDialog " + describe({{"link", params.link},
                                               {"name", params.name},
                                               {"caption", params.caption},
                                               {"picture", params.picture},
                                               {"description", params.description}}));
    // shareResults and dialogError are read at delivery, on update().
    pending_.post([this, done = std::move(done)] { done(shareResults, dialogError); });
}

void ScriptedSocialClient::presentFeedDialog(const Facebook::Dictionary& params,
                                             Facebook::FeedCompletion done) {
    calls.push_back("feed " + describe(params));
    pending_.post([this, done = std::move(done)] { done(feedResult, dialogError); });
}

void ScriptedSocialClient::startGraphRequest(const std::string& path,
                                             const Facebook::Dictionary& params,
                                             const std::string& method,
                                             Facebook::GraphCompletion done) {
    calls.push_back("graph " + method + " " + path + " " + describe(params));
    // Every graph request answers with the scripted error and the body "{}".
    pending_.post([this, done = std::move(done)] { done(graphError, "{}"); });
}

bool ScriptedSocialClient::handleOpenURL(const std::string& url) {
    calls.push_back("openURL " + url);
    // Claims every URL.
    return true;
}

}  // namespace MakoTest
