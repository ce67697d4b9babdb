// Objects closed during a frame and deleted at its end, when nothing of theirs is running any
// more: a screen closed by a click on its own button outlives the click. Main thread only.
#pragma once

#include <memory>
#include <vector>

namespace Runa {

class DeferredDeletes {
  public:
    // Takes the object; it is deleted by the next flush. Null is ignored.
    template <typename T>
    void add(std::unique_ptr<T> object) {
        if (object != nullptr) {
            pending_.emplace_back(std::move(object));
        }
    }

    // Deletes everything added before the call, oldest first; what their destructors add waits
    // for the next flush.
    void flush() {
        std::vector<std::shared_ptr<void>> doomed;
        doomed.swap(pending_);
        for (std::shared_ptr<void>& object : doomed) {
            object.reset();
        }
    }

    bool empty() const { return pending_.empty(); }

  private:
    std::vector<std::shared_ptr<void>> pending_;
};

}  // namespace Runa
