// Durability tests' child programs: a saver started on a folder, killed with SIGKILL once it is
// saving, and the folder's files looked at afterwards. Test thread only.
#pragma once

#include <chrono>
#include <string>

namespace MakoTest {

// How one saver ended.
struct KilledSaver {
    // The program ran and reported its first save.
    bool started = false;
    // It was still running when killed, so SIGKILL ended it (it did not end by itself).
    bool killed = false;
    // Its wait status.
    int status = 0;
};

// Runs `program <folder> 3` with a pipe on fd 3 to which the saver writes one byte after its first
// save; waits for that byte (at most 20 s), lets it save for `delay` more, kills it with SIGKILL
// and reaps it. With `quiet`, its standard output goes to /dev/null.
KilledSaver killSaverWhileSaving(const std::string& program, const std::string& folder,
                                 std::chrono::microseconds delay, bool quiet);

// Whether a file whose name contains `part` lies directly in `folder`.
bool anyFileNamed(const std::string& folder, const std::string& part);

}  // namespace MakoTest
