// Durability tests' child programs: spawn, wait for the first save, kill, reap. Test thread only.
#include "tests/support/KilledSaver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

// The test's own environment, passed to the child unchanged.
extern char** environ;

namespace MakoTest {

namespace {

// Bounds a hang only; a saver's first save takes milliseconds.
constexpr int kStartTimeoutMs = 20000;

pid_t startSaver(const std::string& program, const std::string& folder, bool quiet,
                 int& signalRead) {
    // O_CLOEXEC keeps both pipe ends out of the child, except the copy that dup2 places on fd 3.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets the write end as fd 3, without close-on-exec.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    if (quiet) {
        // Only standard output is redirected; standard error stays shared with the test.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(folder.c_str()),
                    const_cast<char*>("3"), nullptr};
    pid_t pid = -1;
    // On a failed spawn, pid becomes -1, but the read end is still handed back for the caller to
    // close.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // Closing the parent's write end means that when the child dies, the read end reports
    // end-of-file instead of waiting for ever.
    close(fds[1]);
    signalRead = fds[0];
    return pid;
}

bool waitForFirstSave(int signalRead) {
    pollfd waiting{signalRead, POLLIN, 0};
    char byte = 0;
    // True only when a byte arrives within the timeout; a child that exits without writing closes
    // the pipe, so read returns 0 and this is false.
    return poll(&waiting, 1, kStartTimeoutMs) == 1 && read(signalRead, &byte, 1) == 1;
}

}  // namespace

KilledSaver killSaverWhileSaving(const std::string& program, const std::string& folder,
                                 std::chrono::microseconds delay, bool quiet) {
    KilledSaver result;
    int signalRead = -1;
    const pid_t pid = startSaver(program, folder, quiet, signalRead);
    if (pid <= 0) {
        // There is no child to wait for, but the pipe's read end may be open.
        close(signalRead);
        return result;
    }
    result.started = waitForFirstSave(signalRead);
    // The child is killed after the delay even when no first save was seen, so a hung child is
    // still reaped.
    std::this_thread::sleep_for(delay);
    kill(pid, SIGKILL);
    waitpid(pid, &result.status, 0);
    close(signalRead);
    // True only if SIGKILL ended the child; a child that exited by itself first leaves an exit
    // status and gives false.
    result.killed = WIFSIGNALED(result.status) && WTERMSIG(result.status) == SIGKILL;
    return result;
}

bool anyFileNamed(const std::string& folder, const std::string& part) {
    // Lists only the folder's own entries, not subfolders, and throws when the folder cannot be
    // opened.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace MakoTest
