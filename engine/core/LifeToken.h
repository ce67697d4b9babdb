// Lets code that calls out from an object find out afterwards whether the call deleted the object
// (a button whose click closes its own screen). Main thread only.
#pragma once

#include <memory>

namespace Mako {

// Owned by the object it watches, as a member; dies with it. Usage:
//     const LifeToken::Watch watch = lifeToken_.watch();
//     listener->onButtonClick(this);
//     if (!watch.alive()) return;  // touch no member from here on
class LifeToken {
  public:
    class Watch {
      public:
        bool alive() const { return !flag_.expired(); }

      private:
        friend class LifeToken;
        explicit Watch(const std::shared_ptr<bool>& flag) : flag_(flag) {}
        std::weak_ptr<bool> flag_;
    };

    LifeToken() : flag_(std::make_shared<bool>(true)) {}
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    // A watch taken before calling out; it stays valid after the owner is gone.
    Watch watch() const { return Watch(flag_); }

  private:
    std::shared_ptr<bool> flag_;
};

}  // namespace Mako
