// The 60 Hz frame schedule of the desktop shell and the clock it reads. Main thread only.
#pragma once

// Time as the frame loop sees it, in seconds from an arbitrary start. Tests replace it with a
// clock they move by hand, so the loop runs without real time passing.
class IShellClock {
  public:
    virtual ~IShellClock() = default;
    virtual double now() = 0;
    // Returns after about `seconds` (never much earlier); a non-positive value returns at once.
    virtual void sleepFor(double seconds) = 0;
};

// The monotonic clock of the machine; wall-clock changes do not move it.
class SteadyShellClock final : public IShellClock {
  public:
    double now() override;
    void sleepFor(double seconds) override;
};

// A repeating timer on a fixed grid of deadlines, `period` apart. Frames are run when a deadline
// has passed; a frame that ends after one or more later deadlines does not make up for them
// (no burst of catch-up frames): the next deadline is the first grid point still ahead.
class FramePacer {
  public:
    static constexpr double kFramePeriod = 1.0 / 60.0;

    explicit FramePacer(double period = kFramePeriod) : period_(period) {}

    // Starts the grid: the first deadline is one period after `now`.
    void start(double now);
    double deadline() const { return deadline_; }
    bool due(double now) const { return now >= deadline_; }
    // After a frame that ended at `now`: moves the deadline to the next grid point after `now`.
    // Returns how many grid points were skipped because the frame ran past them.
    int advance(double now);

  private:
    double period_;
    double deadline_ = 0.0;
};
