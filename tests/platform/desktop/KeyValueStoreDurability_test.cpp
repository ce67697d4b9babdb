// Kills a process that saves into the key-value store at random moments, many times over, and
// checks after each kill that the store file holds whole values: never torn, never older.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/desktop/KeyValueFileStore.h"
#include "tests/platform/desktop/helpers/DurableValue.h"
#include "tests/support/KilledSaver.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kKills = 150;

TEST(KeyValueStoreDurability, AKilledSaverAlwaysLeavesWholeValues) {
    MakoTest::TempDir dir;
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    std::uint64_t lastSeen = 0;
    int killsMidSave = 0;

    for (int kill = 0; kill < kKills; ++kill) {
        const MakoTest::KilledSaver saver = MakoTest::killSaverWhileSaving(
            MAKO_STORE_SAVER, dir.path(), std::chrono::microseconds(delayMicroseconds(random)),
            false);
        ASSERT_TRUE(saver.started) << "the saver never saved (kill " << kill << ")";
        ASSERT_TRUE(saver.killed) << "the saver ended by itself with status " << saver.status
                                  << " (kill " << kill << ")";

        killsMidSave += MakoTest::anyFileNamed(dir.path(), ".tmp-") ? 1 : 0;
        KeyValueFileStore store(dir.path());
        const auto first = MakoTest::durableValueNumber(store.load("first"));
        const auto second = MakoTest::durableValueNumber(store.load("second"));
        ASSERT_TRUE(first && second) << "torn value after kill " << kill;
        ASSERT_FALSE(MakoTest::anyFileNamed(dir.path(), ".corrupt-")) << "kill " << kill;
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
