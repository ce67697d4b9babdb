// Facebook: the game's social-network module: login (with the publish permission, then without),
// the user's id, first name and token, logout, sharing a story and posting achievements, with
// one listener told of every change of the login state. Module state; main thread only.
#pragma once

#include <optional>
#include <string>

#include "services/social/FacebookListener.h"
#include "services/social/SocialClient.h"

namespace Facebook {

// Login states.
inline constexpr int kLoggedOut = 0;
inline constexpr int kLoggingIn = 1;
inline constexpr int kLoggedIn = 2;

extern std::string userId;
// The session's token. It is never logged.
extern std::string accessToken;
extern std::string userName;
// Emptied at every clear and login; never filled.
extern std::string friends;
// Told of each state change; not owned; null before the game sets it.
extern Mako::FacebookListener* listener;
// The link and picture of shared stories; the front end sets them from its settings.
extern std::string shareLink;
extern std::string sharePicture;
// The web host whose "/achievements/<id>.html" pages describe the missions; a setting.
extern std::string achievementHost;
extern int state;
// True once a session opened, which is before the user's details have arrived.
extern bool sessionOpen;

// Installs the client package the module works through. Not owned; it must outlive its use.
// Null (the start-up state) selects the offline desktop client, with which a login ends
// logged out.
void setClient(ISocialClient* client);
ISocialClient& client();
// Delivers the client's completions; the main loop calls it once a frame.
void update();
// Hands an URL the application was opened with to the client.
bool handleOpenURL(const std::string& url);

// Empties the user's fields; the game calls it once at start-up.
void init();
// Back to the state of a fresh process: the offline client installed with nothing on its way, no
// session, no user, no listener, logged out (the listener hears nothing). Tests call it between
// one test and the next.
void reset();
// Empties userName, userId, accessToken and friends; the state is left as it is.
void clearUser();
// The login state (kLoggedOut, kLoggingIn or kLoggedIn).
int getState();
// Whether a session is open, which it is before the user's details have arrived.
bool hasSession();
// Starts a login; the outcome arrives through the completions below in later frames.
void login();
// Closes the session and empties the user's fields even when already logged out; the listener
// hears kLoggedOut only when the state changes.
void logout();
// Shares a story through the share dialog, or the feed dialog when the dialog cannot present
// it; the outcome only goes to the system log, in a later frame.
void share(const std::string& title, const std::string& description, const std::string& caption);
// Posts the mission's achievement for the logged-in user; nothing is sent unless the user's
// details have arrived (state 2 with a user id).
void postAchievement(const std::string& id);

// Completions of the client's operations.
void onPublishLogin(int sessionState);
void onPlainLogin(int sessionState);
void onUserFetched(const std::optional<UserRecord>& user, const Error& error);
void onShareResult(const Dictionary& results, const Error& error);
void onFeedResult(int result, const Error& error);

}  // namespace Facebook
