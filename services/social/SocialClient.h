// The social-network client package as the game uses it: sessions, the user's record, share and
// feed dialogs, graph posts, opened URLs. Completions are queued and delivered later by update(),
// on the main thread, never inside the call that asked for them. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Facebook {

// Session states an open completion reports. Any other value means the session is open.
inline constexpr int kSessionOpening = 2;
inline constexpr int kSessionClosedLoginFailed = 257;
inline constexpr int kSessionClosed = 258;
inline constexpr int kSessionOpen = 513;
// The default audience of published stories: the user's friends.
inline constexpr int kAudienceFriends = 20;

struct UserRecord {
    std::string id;
    std::string firstName;
};

struct ShareParams {
    std::string link;
    std::string name;
    std::string caption;
    std::string picture;
    std::string description;
};

using Dictionary = std::map<std::string, std::string>;
using Error = std::optional<std::string>;
using SessionCompletion = std::function<void(int sessionState)>;
using UserCompletion = std::function<void(const std::optional<UserRecord>& user, const Error&)>;
using ShareCompletion = std::function<void(const Dictionary& results, const Error&)>;
// `result` 1 means the dialog was closed without publishing.
using FeedCompletion = std::function<void(int result, const Error&)>;
using GraphCompletion = std::function<void(const Error&, const std::string& result)>;

class ISocialClient {
  public:
    virtual ~ISocialClient() = default;

    // Closes the active session, clears its token and leaves no active session. A session that
    // was open reports kSessionClosed to its open completion once more, later.
    virtual void closeActiveSession() = 0;
    // Opens a session asking for `permissions`, with the default audience and whether a login
    // interface may be shown.
    virtual void openActiveSessionWithPublishPermissions(
        const std::vector<std::string>& permissions, int defaultAudience, bool allowLoginUI,
        SessionCompletion done) = 0;
    // Makes a new session the active one and opens it without extra permissions.
    virtual void openPlainSession(SessionCompletion done) = 0;
    // The user's own record ("id", "first_name") or an error.
    virtual void requestMe(UserCompletion done) = 0;
    // The active session's access token; "" without an open session.
    virtual std::string activeSessionAccessToken() const = 0;
    virtual bool canPresentShareDialog(const ShareParams& params) const = 0;
    // The results carry "completionGesture" ("cancel" when the user backed out).
    virtual void presentShareDialog(const ShareParams& params, ShareCompletion done) = 0;
    // The web feed dialog, modal, with keys "name", "caption", "description", "picture", "link".
    virtual void presentFeedDialog(const Dictionary& params, FeedCompletion done) = 0;
    virtual void startGraphRequest(const std::string& path, const Dictionary& params,
                                   const std::string& method, GraphCompletion done) = 0;
    // An URL the application was opened with; true when it was the client's.
    virtual bool handleOpenURL(const std::string& url) = 0;
    // Delivers the completions queued before this call, in order. Once a frame.
    virtual void update() = 0;
};

}  // namespace Facebook
