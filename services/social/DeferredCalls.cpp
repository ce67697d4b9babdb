// The deferred-call queue of the social-network clients. Main thread only.
#include "services/social/DeferredCalls.h"

#include <utility>

namespace Facebook {

void DeferredCalls::post(std::function<void()> call) {
    calls_.push_back(std::move(call));
}

void DeferredCalls::runPending() {
    std::vector<std::function<void()>> due;
    due.swap(calls_);
    for (std::function<void()>& call : due) {
        call();
    }
}

}  // namespace Facebook
