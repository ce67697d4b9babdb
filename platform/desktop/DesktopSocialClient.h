// The desktop's social network: a login opens the player's local profile when the game's backend
// answers, so logging in, syncing the record and the leaderboard run against the local backend;
// with no backend the game stays offline and a login ends logged out. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "services/social/LocalSocialClient.h"

namespace KORAPI {
class Client;
class Collection;
}  // namespace KORAPI

// Install it with Facebook::setClient; it must outlive its use (the process, in the game).
class DesktopSocialClient final : public Facebook::LocalSocialClient {
  public:
    // Asks whether the backend answers and tells `answered` later, on the main thread (inside
    // the frame's backend pump).
    using BackendCheck = std::function<void(std::function<void(bool answers)> answered)>;

    // With no check given, the backend of the game's settings is asked (see checkBackend).
    explicit DesktopSocialClient(BackendCheck check = nullptr);
    ~DesktopSocialClient() override;

    // Also forgets every answer still on its way: the player's last press wins, so an answer
    // that comes after a logout, or after the close a newer login starts with, opens nothing.
    void closeActiveSession() override;
    // Each open first asks the backend; the profile is read when it answers, and the session
    // opens (or fails, offline) when the answer has come.
    void openActiveSessionWithPublishPermissions(const std::vector<std::string>& permissions,
                                                 int defaultAudience, bool allowLoginUI,
                                                 Facebook::SessionCompletion done) override;
    void openPlainSession(Facebook::SessionCompletion done) override;

  private:
    // Asks the backend of the game's settings ("korapi_dev_*" with "debug", else
    // "korapi_rel_*") for the players' collection: it answers when the request succeeds.
    void checkBackend(std::function<void(bool)> answered);
    void whenChecked(std::function<void()> open);

    BackendCheck check_;
    // Sessions closed so far: an answer opens its session only if none closed since it was asked.
    unsigned closes_ = 0;
    std::unique_ptr<KORAPI::Client> backend_;
    std::unique_ptr<KORAPI::Collection> players_;
};
