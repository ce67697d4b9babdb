// The process-wide notification centre: one listener list, walked last registered first.
// Main thread only.
#include "engine/core/NotificationCenter.h"

#include "engine/core/ListenerList.h"

namespace Mako::NotificationCenter {

namespace {

// Built on first use and never destroyed, so that listeners may unregister from static
// destructors without touching a dead list.
ListenerList<INotificationListener>& listeners() {
    static auto* list = new ListenerList<INotificationListener>();
    return *list;
}

}  // namespace

void addListener(INotificationListener* listener) {
    listeners().add(listener);
}

void removeListener(INotificationListener* listener) {
    listeners().remove(listener);
}

void post(const std::string& name, void* object, const std::string* text) {
    const Notification notification{name, object, text};
    listeners().walk([&notification](INotificationListener* listener) {
        listener->onNotification(notification);
    });
}

}  // namespace Mako::NotificationCenter
