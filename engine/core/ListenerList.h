// An ordered list of non-owned listeners, walked from the last registered to the first, that stays
// safe while the listeners it calls add and remove listeners. Main thread only.
#pragma once

#include <cstddef>
#include <vector>

namespace Mako {

// Holds each listener at most once, in registration order. A walk visits the positions that
// existed when it started, last first, re-reading the slot at each step. Listeners may add and
// remove listeners (themselves included) and start nested walks from inside a call:
// - a listener added during a walk sits past the walk's count and is not called by it;
// - a listener removed during a walk is never called again by any walk in progress, whatever its
//   position relative to the one being called (a click that closes a whole screen removes every
//   one of its buttons, including those registered before the clicked one);
// - no listener is called twice by one walk.
// Removal during a walk empties the slot instead of erasing it, so positions never shift under a
// walk; the emptied slots are dropped when the outermost walk ends.
template <typename Listener>
class ListenerList {
  public:
    // Appends the listener unless it is registered already.
    void add(Listener* listener) {
        if (listener != nullptr && !contains(listener)) {
            slots_.push_back(listener);
        }
    }

    // Removes the listener (searching from the end); nothing if it is not registered.
    void remove(Listener* listener) {
        for (std::size_t i = slots_.size(); i-- > 0;) {
            if (slots_[i] == listener) {
                removeAt(i);
                return;
            }
        }
    }

    bool contains(const Listener* listener) const {
        for (const Listener* slot : slots_) {
            if (slot == listener) {
                return true;
            }
        }
        return false;
    }

    // The number of registered listeners.
    std::size_t size() const {
        std::size_t count = 0;
        for (const Listener* slot : slots_) {
            count += slot != nullptr ? 1 : 0;
        }
        return count;
    }

    // Calls call(listener) for every listener registered when the walk starts, last registered
    // first, skipping those removed meanwhile. call may mutate this list and walk it again.
    template <typename Call>
    void walk(Call&& call) {
        const std::size_t count = slots_.size();
        ++walkDepth_;
        for (std::size_t i = count; i-- > 0;) {
            // Read the slot afresh: the previous call may have emptied it or grown the vector.
            if (Listener* listener = slots_[i]) {
                call(listener);
            }
        }
        if (--walkDepth_ == 0) {
            dropEmptySlots();
        }
    }

  private:
    void removeAt(std::size_t i) {
        if (walkDepth_ > 0) {
            slots_[i] = nullptr;
        } else {
            slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    void dropEmptySlots() { std::erase(slots_, nullptr); }

    std::vector<Listener*> slots_;
    int walkDepth_ = 0;
};

}  // namespace Mako
