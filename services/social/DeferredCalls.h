// A queue of calls to run later on the main thread: how the social-network clients deliver
// their completions outside the call that asked for them. Main thread only.
#pragma once

#include <functional>
#include <vector>

namespace Facebook {

class DeferredCalls {
  public:
    void post(std::function<void()> call);
    // Runs the calls posted before this run, oldest first; calls they post wait for the next.
    void runPending();
    bool empty() const { return calls_.empty(); }

  private:
    std::vector<std::function<void()>> calls_;
};

}  // namespace Facebook
