// The social-network module: its state machine over the installed client. Main thread only.
#include "services/social/Facebook.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "services/korapi/UrlPolicy.h"
#include "services/social/LocalSocialClient.h"

namespace Facebook {

std::string userId;
std::string accessToken;
std::string userName;
std::string friends;
Mako::FacebookListener* listener = nullptr;
std::string shareLink;
std::string sharePicture;
// Achievement URLs are built as this host + "/achievements/" + the escaped id + ".html".
std::string achievementHost = "https://runa.example";
// Changes go through setState, which notifies the listener. reset assigns it directly and notifies
// no one.
int state = kLoggedOut;
// True from the moment a session opens. state reaches kLoggedIn only later, once the user's
// details have arrived.
bool sessionOpen = false;

namespace {

ISocialClient* installed = nullptr;

// The offline client is created on first use and serves whenever no client is installed.
LocalSocialClient& offlineClient() {
    static LocalSocialClient offline;
    return offline;
}

// Setting the current state again is silent. The listener hears only real changes, and receives
// the new value.
void setState(int next) {
    if (next == state) {
        return;
    }
    state = next;
    if (listener != nullptr) {
        listener->onFacebookStateChange(state);
    }
}

// Dialog and achievement outcomes go to the system log (standard error on the desktop), tagged
// as the social network's other lines are.
void systemLog(const char* line) {
    std::fprintf(stderr, "[Facebook] %s\n", line);
    // Flushing makes each line appear at once, even when standard error is buffered.
    std::fflush(stderr);
}

// A session opened (with or without the publish permission): the user's details come next.
void sessionOpened(const char* successLine) {
    Mako::printLog("%s", successLine);
    sessionOpen = true;
    Mako::printLog("[Facebook] Fetching user details...");
    // The login's outcome is settled in onUserFetched: kLoggedIn or logout.
    client().requestMe(onUserFetched);
}

}  // namespace

void setClient(ISocialClient* client) {
    // The pointer is not owned. Passing null makes client() fall back to the offline client.
    installed = client;
}

ISocialClient& client() {
    return installed != nullptr ? *installed : offlineClient();
}

void update() {
    client().update();
}

bool handleOpenURL(const std::string& url) {
    return client().handleOpenURL(url);
}

void init() {
    clearUser();
}

void reset() {
    installed = nullptr;
    // Assigning a fresh LocalSocialClient drops whatever the offline client had accumulated. The
    // listener is dropped before state is reset, so no change is reported.
    offlineClient() = LocalSocialClient();
    listener = nullptr;
    state = kLoggedOut;
    sessionOpen = false;
    clearUser();
}

void clearUser() {
    userName.clear();
    userId.clear();
    accessToken.clear();
    friends.clear();
}

int getState() {
    return state;
}

bool hasSession() {
    return sessionOpen;
}

void login() {
    // Any earlier session is closed first. The close can re-fire that session's open completion
    // with kSessionClosed, which the handlers below log and otherwise ignore.
    setState(kLoggingIn);
    Mako::printLog("[Facebook] login");
    client().closeActiveSession();
    sessionOpen = false;
    clearUser();
    client().openActiveSessionWithPublishPermissions({"publish_actions"}, kAudienceFriends, true,
                                                     onPublishLogin);
}

void onPublishLogin(int sessionState) {
    // A session still opening is treated like a failed login. The fallback retries without the
    // publish permission.
    if (sessionState == kSessionOpening || sessionState == kSessionClosedLoginFailed) {
        sessionOpen = false;
        Mako::printLog(
            "[Facebook] Login failed. Let's try to connect without publish permissions...");
        client().openPlainSession(onPlainLogin);
    } else if (sessionState == kSessionClosed) {
        // An earlier session closing (our own close re-fires its open completion): no change.
        Mako::printLog("[Facebook] logout");
    } else {
        sessionOpened("[Facebook] Login success!");
    }
}

void onPlainLogin(int sessionState) {
    if (sessionState == kSessionOpening || sessionState == kSessionClosedLoginFailed) {
        sessionOpen = false;
        Mako::printLog("[Facebook] Login without permissions also failed. Nothing more to do.");
        // logout moves the state from kLoggingIn to kLoggedOut, so the listener hears the failure.
        logout();
    } else if (sessionState == kSessionClosed) {
        Mako::printLog("[Facebook] logout");
    } else {
        sessionOpened("[Facebook] Login without permissions success!");
    }
}

void onUserFetched(const std::optional<UserRecord>& user, const Error& error) {
    // A missing record counts as a failure even without an error, because the user id is needed
    // for achievements.
    if (error || !user) {
        Mako::printLog("[Facebook] Fetching user details failed. Logout to try again.");
        logout();
        return;
    }
    Mako::printLog("[Facebook] Fetching user details success");
    userName = user->firstName;
    userId = user->id;
    accessToken = client().activeSessionAccessToken();
    friends.clear();
    setState(kLoggedIn);
    Mako::printLog("[Facebook] username:%s fbid:%s friends:%s", userName.c_str(), userId.c_str(),
                   friends.c_str());
}

void logout() {
    Mako::printLog("[Facebook] logout");
    client().closeActiveSession();
    sessionOpen = false;
    clearUser();
    setState(kLoggedOut);
}

void share(const std::string& title, const std::string& description, const std::string& caption) {
    Mako::printLog("[Facebook] share - title: %s - desc: %s - caption: %s", title.c_str(),
                   description.c_str(), caption.c_str());
    const ShareParams params{shareLink, title, caption, sharePicture, description};
    // When the share dialog cannot show these parameters, the same fields go to the feed dialog.
    if (client().canPresentShareDialog(params)) {
        client().presentShareDialog(params, onShareResult);
        return;
    }
    const Dictionary feed = {{"name", title},
                             {"caption", caption},
                             {"description", description},
                             {"picture", sharePicture},
                             {"link", shareLink}};
    client().presentFeedDialog(feed, onFeedResult);
}

void onShareResult(const Dictionary& results, const Error& error) {
    // An error wins over the gesture. A missing "completionGesture" key counts as published.
    const auto gesture = results.find("completionGesture");
    if (error) {
        systemLog("Error publishing story.");
    } else if (gesture != results.end() && gesture->second == "cancel") {
        systemLog("User canceled story publishing.");
    } else {
        systemLog("Story published.");
    }
}

void onFeedResult(int result, const Error& error) {
    constexpr int kNotCompleted = 1;
    if (error) {
        systemLog("Error publishing story.");
    } else if (result == kNotCompleted) {
        systemLog("User canceled story publishing.");
    } else {
        systemLog("Story published.");
    }
}

void postAchievement(const std::string& id) {
    // Without an open session the call returns silently. The checks after it also log the skip.
    if (!sessionOpen) {
        return;
    }
    // A session opens before the user's details arrive: without the user id the post would go
    // to "/achievements" of nobody.
    const std::optional<std::string> user = KORAPI::pathSegment(userId);
    const std::optional<std::string> mission = KORAPI::pathSegment(id);
    if (state != kLoggedIn || !user || !mission) {
        Mako::printLog("[Facebook] postAchievement %s skipped - not logged in with a user id",
                       id.c_str());
        return;
    }
    const Dictionary params = {
        {"achievement", achievementHost + "/achievements/" + *mission + ".html"}};
    client().startGraphRequest(
        *user + "/achievements", params, "POST", [](const Error& error, const std::string&) {
            systemLog(error ? "Achievement report error" : "Achievement posted");
        });
}

}  // namespace Facebook
