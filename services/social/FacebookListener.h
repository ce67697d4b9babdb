// The one listener of the social-network login state. Called on the main thread.
#pragma once

namespace Mako {

// Told each time the login state changes: 0 logged out, 1 logging in, 2 logged in with the
// user's details. Not owned by the social-network module, which never deletes it (the
// destructor is protected; it is virtual only so that implementers compile warning-free).
class FacebookListener {
  public:
    virtual void onFacebookStateChange(int state) = 0;

  protected:
    virtual ~FacebookListener() = default;
};

}  // namespace Mako
