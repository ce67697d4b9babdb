// The desktop's social-network client. Main thread only.
#include "services/social/LocalSocialClient.h"

#include "engine/core/Log.h"

namespace Facebook {

// Only a successful open leaves a completion here, so a close with no session, or a second close,
// posts nothing. The flag is cleared either way.
void LocalSocialClient::closeActiveSession() {
    if (openCompletion_) {
        pending_.post([done = std::move(openCompletion_)] { done(kSessionClosed); });
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
        openCompletion_ = nullptr;
    }
    sessionOpen_ = false;
}

// The permissions, audience and login-interface flag are ignored. Unlike openPlainSession, no
// earlier session is closed first.
void LocalSocialClient::openActiveSessionWithPublishPermissions(const std::vector<std::string>&,
                                                                int, bool, SessionCompletion done) {
    open(std::move(done));
}

void LocalSocialClient::openPlainSession(SessionCompletion done) {
    // Closing first queues kSessionClosed for the previous session's completion ahead of this
    // open's result, because update() delivers in order.
    closeActiveSession();
    open(std::move(done));
}

void LocalSocialClient::open(SessionCompletion done) {
    if (!identity_) {
        Mako::printLog(
            "[SocialClient] offline - there is no social network on this machine, so the login "
            "ends logged out; set a local identity to log in");
        pending_.post([done = std::move(done)] { done(kSessionClosedLoginFailed); });
        return;
    }
    sessionOpen_ = true;
    // Copied before the move on the next line, so that closeActiveSession can later report
    // kSessionClosed to the same completion.
    openCompletion_ = done;
    pending_.post([done = std::move(done)] { done(kSessionOpen); });
}

void LocalSocialClient::requestMe(UserCompletion done) {
    // Answered from the state at delivery: a session closed meanwhile gives an error.
    pending_.post([this, done = std::move(done)] {
        if (sessionOpen_ && identity_) {
            done(UserRecord{identity_->id, identity_->firstName}, std::nullopt);
        } else {
            done(std::nullopt, "no open session");
        }
    });
}

std::string LocalSocialClient::activeSessionAccessToken() const {
    return sessionOpen_ && identity_ ? identity_->accessToken : "";
}

void LocalSocialClient::presentShareDialog(const ShareParams&, ShareCompletion done) {
    // Always completes with empty results and an error; canPresentShareDialog answers false here.
    pending_.post([done = std::move(done)] { done({}, "no share dialog on this machine"); });
}

void LocalSocialClient::presentFeedDialog(const Dictionary& params, FeedCompletion done) {
    if (!identity_) {
        // Offline, the feed dialog reports 1: closed without publishing.
        pending_.post([done = std::move(done)] { done(1, std::nullopt); });
        return;
    }
    const auto name = params.find("name");
    Mako::printLog("[SocialClient] story published locally: %s",
                   name != params.end() ? name->second.c_str() : "");
    pending_.post([done = std::move(done)] { done(0, std::nullopt); });
}

void LocalSocialClient::startGraphRequest(const std::string& path, const Dictionary&,
                                          const std::string& method, GraphCompletion done) {
    if (!sessionOpen_ || !identity_) {
        pending_.post([done = std::move(done)] { done("no open session", ""); });
        return;
    }
    Mako::printLog("[SocialClient] graph %s %s answered locally", method.c_str(), path.c_str());
    // Any request made with a session succeeds with an empty JSON object, whatever its path,
    // method or parameters.
    pending_.post([done = std::move(done)] { done(std::nullopt, "{}"); });
}

}  // namespace Facebook
