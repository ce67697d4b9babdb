// The frame schedule and the steady clock of the desktop shell; main thread only.
#include "platform/desktop/FramePacer.h"

#include <chrono>
#include <cmath>
#include <thread>

double SteadyShellClock::now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SteadyShellClock::sleepFor(double seconds) {
    if (seconds > 0.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
}

void FramePacer::start(double now) {
    deadline_ = now + period_;
}

int FramePacer::advance(double now) {
    deadline_ += period_;
    if (now < deadline_) {
        return 0;
    }
    // The frame overran one or more deadlines: drop them and keep to the grid.
    const double behind = std::floor((now - deadline_) / period_) + 1.0;
    deadline_ += behind * period_;
    return static_cast<int>(behind);
}
