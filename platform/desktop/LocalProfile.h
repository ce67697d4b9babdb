// The player's profile on this machine, which stands for a social-network account on the
// desktop: a name shown on the leaderboard and an id made once and kept. Main thread only.
#pragma once

#include <string>

#include "services/social/LocalSocialClient.h"

// The stored strings the profile keeps: the name the player chose (set it in the game's settings
// file to be shown by another name) and the id made at the first login.
inline constexpr const char* kProfileNameKey = "profile_name";
inline constexpr const char* kProfileIdKey = "profile_id";

// The profile from the key-value store: its name (the system account's when the player set none:
// the account's full name, else its login name, else "Player"), and its id, made and stored on
// the first call. The access token is new every run and never stored.
Facebook::LocalIdentity loadLocalProfile();

// The name the system account gives: the first field of its full name, else its login name; ""
// when there is no account entry. `gecos` and `login` are the account's fields (null for none).
std::string accountDisplayName(const char* gecos, const char* login);
