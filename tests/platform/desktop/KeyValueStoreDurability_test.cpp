// Kills a process that saves into the key-value store at random moments, many times over, and
// checks after each kill that the store file holds whole values: never torn, never older.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/desktop/KeyValueFileStore.h"
#include "tests/platform/desktop/helpers/DurableValue.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

constexpr int kKills = 150;
// The longest wait for the saver's first save; far above what it needs, it only bounds a hang.
constexpr int kStartTimeoutMs = 20000;

// Starts the saver on folder; its first-save byte arrives on the returned read end.
pid_t startSaver(const std::string& folder, int& signalRead) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets the write end as fd 3, without close-on-exec.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    const std::string saver = MAKO_STORE_SAVER;
    char* argv[] = {const_cast<char*>(saver.c_str()), const_cast<char*>(folder.c_str()),
                    const_cast<char*>("3"), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, saver.c_str(), &actions, nullptr, argv, environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    signalRead = fds[0];
    return pid;
}

bool waitForFirstSave(int signalRead) {
    pollfd waiting{signalRead, POLLIN, 0};
    char byte = 0;
    return poll(&waiting, 1, kStartTimeoutMs) == 1 && read(signalRead, &byte, 1) == 1;
}

bool anyFileNamed(const std::string& folder, const std::string& part) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(KeyValueStoreDurability, AKilledSaverAlwaysLeavesWholeValues) {
    MakoTest::TempDir dir;
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    std::uint64_t lastSeen = 0;
    int killsMidSave = 0;

    for (int kill = 0; kill < kKills; ++kill) {
        int signalRead = -1;
        const pid_t pid = startSaver(dir.path(), signalRead);
        ASSERT_GT(pid, 0) << "cannot start " << MAKO_STORE_SAVER;
        const bool started = waitForFirstSave(signalRead);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        close(signalRead);
        ASSERT_TRUE(started) << "the saver never saved (kill " << kill << ")";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saver ended by itself with status " << status << " (kill " << kill << ")";

        killsMidSave += anyFileNamed(dir.path(), ".tmp-") ? 1 : 0;
        KeyValueFileStore store(dir.path());
        const auto first = MakoTest::durableValueNumber(store.load("first"));
        const auto second = MakoTest::durableValueNumber(store.load("second"));
        ASSERT_TRUE(first && second) << "torn value after kill " << kill;
        ASSERT_FALSE(anyFileNamed(dir.path(), ".corrupt-")) << "kill " << kill;
        // "first" is saved before "second": the file holds both from the same round or "first"
        // one round ahead; and nothing older than what an earlier kill left.
        EXPECT_TRUE(*first == *second || *first == *second + 1) << *first << " " << *second;
        EXPECT_GT(*second, lastSeen) << "kill " << kill;
        lastSeen = *first;
    }
    RecordProperty("kills_during_a_save", killsMidSave);
    std::printf("[Durability] %d kills, %d during a save, last value %llu\n", kKills, killsMidSave,
                static_cast<unsigned long long>(lastSeen));
}

}  // namespace
