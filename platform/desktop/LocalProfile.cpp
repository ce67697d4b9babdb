// The player's local profile. Main thread only.
#include "platform/desktop/LocalProfile.h"

#include <pwd.h>
#include <unistd.h>

#include <random>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace {

constexpr const char* kFallbackName = "Player";

// 128 random bits as hexadecimal digits, from the system's random source.
std::string randomHex() {
    // A new source is made on each call and is only read from here.
    std::random_device source;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    // Four 32-bit words of 8 hex digits each make 32 digits, low nibble first, so the word
    // 0x12345678 gives "87654321".
    for (int i = 0; i < 4; ++i) {
        std::uint32_t word = source();
        for (int j = 0; j < 8; ++j) {
            text += kDigits[word & 0xf];
            word >>= 4;
        }
    }
    return text;
}

std::string systemAccountName() {
    // Main thread, at a login: nothing else calls getpwuid at the same time.
    const passwd* account = getpwuid(getuid());
    // Without an account entry the name stays "", and loadLocalProfile then falls back to
    // "Player".
    return account != nullptr ? accountDisplayName(account->pw_gecos, account->pw_name) : "";
}

}  // namespace

std::string accountDisplayName(const char* gecos, const char* login) {
    if (gecos != nullptr) {
        std::string fullName(gecos);
        // The full-name field is comma-separated: "Ann Lee,Room 4,," keeps "Ann Lee", and with no
        // comma find gives npos and the whole field is kept.
        fullName = fullName.substr(0, fullName.find(','));
        // An empty first field, as in ",,,", falls through to the login name.
        if (!fullName.empty()) {
            return fullName;
        }
    }
    return login != nullptr ? login : "";
}

Facebook::LocalIdentity loadLocalProfile() {
    Facebook::LocalIdentity profile;
    profile.firstName = Mako::KeyValueStore::load(kProfileNameKey);
    if (profile.firstName.empty()) {
        profile.firstName = systemAccountName();
    }
    if (profile.firstName.empty()) {
        profile.firstName = kFallbackName;
    }
    profile.id = Mako::KeyValueStore::load(kProfileIdKey);
    // Only the first call, with no stored id, makes one: "local-" plus 32 hex digits, saved so
    // that later runs read the same id back.
    if (profile.id.empty()) {
        profile.id = "local-" + randomHex();
        Mako::KeyValueStore::save(kProfileIdKey, profile.id);
        Mako::printLog("[Profile] a new local profile for %s", profile.firstName.c_str());
    }
    // A new token on every call, never saved, so each run gets a different one.
    profile.accessToken = randomHex();
    return profile;
}
