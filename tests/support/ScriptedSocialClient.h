// A social-network client for tests whose answers are scripted in advance and delivered, like
// the real ones, only when update() runs. Records every call. Test thread only.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "services/social/DeferredCalls.h"
#include "services/social/SocialClient.h"

namespace MakoTest {

class ScriptedSocialClient : public Facebook::ISocialClient {
  public:
    // Answers of the next session opens, oldest first; an open with none left gets kSessionOpen.
    std::deque<int> publishAnswers;
    std::deque<int> plainAnswers;
    // The profile's answer: the record, or an error when `profileError` is set.
    Facebook::UserRecord user{"1001", "Ana"};
    std::optional<std::string> profileError;
    std::string token = "scripted-token";
    bool shareDialogAvailable = false;
    Facebook::Dictionary shareResults;
    int feedResult = 0;
    Facebook::Error dialogError;
    Facebook::Error graphError;

    // Every call, as "close", "openPublish publish_actions 20 1", "openPlain", "requestMe",
    // "shareDialog", "feed <key>=<value>;...", "graph POST <path> <key>=<value>;...".
    std::vector<std::string> calls;

    void closeActiveSession() override;
    void openActiveSessionWithPublishPermissions(const std::vector<std::string>& permissions,
                                                 int defaultAudience, bool allowLoginUI,
                                                 Facebook::SessionCompletion done) override;
    void openPlainSession(Facebook::SessionCompletion done) override;
    void requestMe(Facebook::UserCompletion done) override;
    std::string activeSessionAccessToken() const override;
    bool canPresentShareDialog(const Facebook::ShareParams& params) const override;
    void presentShareDialog(const Facebook::ShareParams& params,
                            Facebook::ShareCompletion done) override;
    void presentFeedDialog(const Facebook::Dictionary& params,
                           Facebook::FeedCompletion done) override;
    void startGraphRequest(const std::string& path, const Facebook::Dictionary& params,
                           const std::string& method, Facebook::GraphCompletion done) override;
    bool handleOpenURL(const std::string& url) override;
    void update() override { pending_.runPending(); }

    bool idle() const { return pending_.empty(); }

  private:
    void open(std::deque<int>& answers, Facebook::SessionCompletion done);

    Facebook::DeferredCalls pending_;
    bool sessionOpen_ = false;
    Facebook::SessionCompletion openCompletion_;
};

}  // namespace MakoTest
