// The desktop's social-network client: no service exists on this platform, so logins are
// answered on this machine. Offline by default; with a local identity a login succeeds, so the
// whole login, sync and leaderboard road can be run locally. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "services/social/DeferredCalls.h"
#include "services/social/SocialClient.h"

namespace Facebook {

// The local player a login gives, taken from the game's settings by the front end.
struct LocalIdentity {
    std::string id;
    std::string firstName;
    std::string accessToken;
};

class LocalSocialClient : public ISocialClient {
  public:
    // Without an identity every session open fails (a login ends logged out, with a log line
    // saying why), dialogs are not completed and graph requests fail.
    explicit LocalSocialClient(std::optional<LocalIdentity> identity = std::nullopt)
        : identity_(std::move(identity)) {}

    // Replaces the identity the calls from now on answer with (nullopt: offline, and sessions
    // fail to open).
    void setIdentity(std::optional<LocalIdentity> identity) { identity_ = std::move(identity); }
    const std::optional<LocalIdentity>& identity() const { return identity_; }

    void closeActiveSession() override;
    void openActiveSessionWithPublishPermissions(const std::vector<std::string>& permissions,
                                                 int defaultAudience, bool allowLoginUI,
                                                 SessionCompletion done) override;
    void openPlainSession(SessionCompletion done) override;
    void requestMe(UserCompletion done) override;
    std::string activeSessionAccessToken() const override;
    bool canPresentShareDialog(const ShareParams&) const override { return false; }
    void presentShareDialog(const ShareParams& params, ShareCompletion done) override;
    void presentFeedDialog(const Dictionary& params, FeedCompletion done) override;
    void startGraphRequest(const std::string& path, const Dictionary& params,
                           const std::string& method, GraphCompletion done) override;
    bool handleOpenURL(const std::string&) override { return false; }
    void update() override { pending_.runPending(); }

  private:
    void open(SessionCompletion done);

    std::optional<LocalIdentity> identity_;
    DeferredCalls pending_;
    bool sessionOpen_ = false;
    // The open session's completion: closing the session reports kSessionClosed to it again.
    SessionCompletion openCompletion_;
};

}  // namespace Facebook
