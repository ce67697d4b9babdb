// The desktop's social network over the player's local profile. Main thread only.
#include "platform/desktop/DesktopSocialClient.h"

#include "engine/core/Log.h"
#include "engine/resources/Params.h"
#include "game/world/progress/PlayerStats.h"
#include "platform/desktop/LocalProfile.h"
#include "services/korapi/Client.h"
#include "services/korapi/Collection.h"

// With no check given, the default binds checkBackend to this client, so the game's own backend is
// asked on each open.
DesktopSocialClient::DesktopSocialClient(BackendCheck check) : check_(std::move(check)) {
    if (!check_) {
        check_ = [this](std::function<void(bool)> answered) { checkBackend(std::move(answered)); };
    }
}

DesktopSocialClient::~DesktopSocialClient() = default;

void DesktopSocialClient::openActiveSessionWithPublishPermissions(
    const std::vector<std::string>& permissions, int defaultAudience, bool allowLoginUI,
    Facebook::SessionCompletion done) {
    // The open waits for the backend's answer. Its arguments are captured by value because the
    // caller's copies may be gone by the time the answer arrives.
    whenChecked([this, permissions, defaultAudience, allowLoginUI, done = std::move(done)] {
        LocalSocialClient::openActiveSessionWithPublishPermissions(permissions, defaultAudience,
                                                                   allowLoginUI, done);
    });
}

void DesktopSocialClient::openPlainSession(Facebook::SessionCompletion done) {
    whenChecked([this, done = std::move(done)] { LocalSocialClient::openPlainSession(done); });
}

void DesktopSocialClient::closeActiveSession() {
    // The count rises on every close, so whenChecked drops any answer still pending for an earlier
    // press.
    ++closes_;
    LocalSocialClient::closeActiveSession();
}

void DesktopSocialClient::whenChecked(std::function<void()> open) {
    // For example, a login asked with closes_ at 2 opens nothing if a logout has since made it 3.
    const unsigned asked = closes_;
    check_([this, asked, open = std::move(open)](bool answers) {
        if (closes_ != asked) {
            Mako::printLog(
                "[SocialClient] the backend answered a login pressed before the last "
                "logout or login: nothing opens");
            return;
        }
        if (answers) {
            // The identity is set before open() runs, so the base class opens with the loaded
            // profile, or with none when offline.
            setIdentity(loadLocalProfile());
        } else {
            Mako::printLog("[SocialClient] the game's backend does not answer: playing offline");
            setIdentity(std::nullopt);
        }
        open();
    });
}

void DesktopSocialClient::checkBackend(std::function<void(bool)> answered) {
    // The client is made once and then kept. With "debug" set, its settings come from keys such as
    // "korapi_dev_url".
    if (!backend_) {
        const char* kind = Mako::Params::getBool("debug") ? "dev" : "rel";
        auto setting = [kind](const char* what) {
            return Mako::Params::getString(std::string("korapi_") + kind + "_" + what);
        };
        backend_ = std::make_unique<KORAPI::Client>(setting("url"), setting("key"), setting("id"));
    }
    // One check at a time: a new login forgets the answer of an earlier one still on its way.
    players_ = std::make_unique<KORAPI::Collection>();
    players_->name = Runa::PlayerStats::kPlayersCollection;
    players_->client = backend_.get();
    players_->addQuery("fbid", "=", "");
    // The answer only tells whether the fetch succeeded. The rows it returns are not looked at.
    players_->callback = [answered = std::move(answered)](KORAPI::Collection* players) {
        answered(players->ok);
    };
    players_->fetch();
}
