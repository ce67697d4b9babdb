// The process-wide notification centre: screens, the running game and the progress managers
// announce events to each other by name. Main thread only; there is no lock.
#pragma once

#include <string>

namespace Mako {

// What a listener receives: its own copy, to change or drop as it likes.
struct Notification {
    std::string name;
    // The object the event concerns (an entity, a hero), or null. Not owned.
    void* object = nullptr;
    // A text the event carries (a mission id), or null. It points into the poster's storage and is
    // valid only during the call: copy it before doing anything that could free the poster.
    const std::string* text = nullptr;
};

// Implemented by screens and the game. A listener is not deleted through this interface; it must
// remove itself from the centre before it is destroyed.
class INotificationListener {
  public:
    // Called synchronously during a post. It may post (nested, delivered at once), add listeners
    // (they hear the next post, not this one) and remove any listener, itself included.
    virtual void onNotification(Notification notification) = 0;

  protected:
    ~INotificationListener() = default;
};

namespace NotificationCenter {

// Registers the listener, last registered hearing first; a registered listener is not added again.
void addListener(INotificationListener* listener);

// Unregisters the listener; nothing if it is not registered. Safe during a post: a removed
// listener is not called by any delivery still in progress.
void removeListener(INotificationListener* listener);

// Delivers a notification to every listener registered when the post starts, last registered
// first, each with its own copy. Returns when all have been called. The text is not copied.
void post(const std::string& name, void* object = nullptr, const std::string* text = nullptr);

}  // namespace NotificationCenter

}  // namespace Mako
