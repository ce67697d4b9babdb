// The key-value store on real files: byte-exact values across restarts, damaged files set aside,
// leftovers of killed saves cleared, and the folder chosen from the environment.
#include "platform/desktop/KeyValueFileStore.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

using namespace std::string_literals;

// The names of the files in folder, sorted.
std::vector<std::string> filesIn(const std::string& folder) {
    // Only the folder's direct entries are listed, and sorting makes the result comparable to a
    // fixed vector whatever order the directory yields them in.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Each case is saved and read back in one store, then read again by a fresh store on the same
// folder, so a value passes only if it survives both the in-memory copy and the file on disk.
TEST(KeyValueFileStore, ValuesComeBackByteForByteAfterARestart) {
    struct Case {
        std::string key;
        std::string value;
    };
    // The cases mix empty keys and values, text that looks like escapes, raw control bytes, odd
    // keys and a 200000-byte value, and each must come back exactly as given.
    const Case cases[] = {
        {"empty", ""},
        {"shop_money", "120"},
        {"quotes", "say \"hi\" and 'bye'"},
        {"backslashes", "C:\\runa\\\\n is not a newline\\"},
        {"newlines", "line 1\nline 2\n\n"},
        {"crlf", "line 1\r\nline 2\r\n"},
        {"controls", "\x01\x02\x1F\t\b\f\x7F"},
        {"player_stats",
         "{\n\t\"name\":\t\"Jo\xC3\xA3o \xF0\x9F\x8E\x89\",\n\t\"best\":\t\"42\"\n}"},
        {"not utf-8", "\xFF\xFE\xC3 \xE2\x82"},
        {"escapes as text", "\\u0000 \\ud83d \\\""},
        {"S\xC3\xA3o \"key\"\n", "value of an odd key"},
        {"", "value of the empty key"},
        {"long", std::string(200000, 'x') + "\xC3\xA7"},
    };
    MakoTest::TempDir dir;
    {
        // The store lives in its own block so that it is destroyed before the restarted store
        // opens the same folder.
        KeyValueFileStore store(dir.path());
        for (const Case& c : cases) {
            EXPECT_TRUE(store.save(c.key, c.value)) << c.key;
            EXPECT_EQ(store.load(c.key), c.value) << c.key;
        }
    }
    KeyValueFileStore restarted(dir.path());
    for (const Case& c : cases) {
        EXPECT_EQ(restarted.load(c.key), c.value) << c.key;
    }
    // A key that was never saved loads as the empty string, the same as a key saved with an empty
    // value.
    EXPECT_EQ(restarted.load("never saved"), "");
    // After all the saves only the one store file remains: no temporary or aside files are left
    // behind.
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"settings.json"});
}

TEST(KeyValueFileStore, ALaterSaveReplacesTheValueAndKeepsTheOthers) {
    MakoTest::TempDir dir;
    {
        KeyValueFileStore store(dir.path());
        store.save("fans_rio", "12");
        store.save("fans_sp", "7");
        // Rewriting fans_rio after fans_sp checks that replacing one value does not lose a key
        // saved in between.
        store.save("fans_rio", "31");
    }
    KeyValueFileStore restarted(dir.path());
    EXPECT_EQ(restarted.load("fans_rio"), "31");
    EXPECT_EQ(restarted.load("fans_sp"), "7");
}

// cJSON's strings end at a NUL byte, so a value holding one could not come back whole: it is
// refused and the stored value stays as it was.
TEST(KeyValueFileStore, RefusesKeysAndValuesHoldingNul) {
    MakoTest::TempDir dir;
    KeyValueFileStore store(dir.path());
    ASSERT_TRUE(store.save("k", "kept"));
    // Stdout is captured because the store reports the refusal there as well as through the false
    // return.
    testing::internal::CaptureStdout();
    // The "s" suffix builds a std::string whose length includes the embedded NUL; a plain literal
    // would end at the NUL and save only "a".
    EXPECT_FALSE(store.save("k", "a\0b"s));
    EXPECT_FALSE(store.save("k\0x"s, "v"));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("[KeyValueStore] not saved"), std::string::npos) << log;
    EXPECT_EQ(store.load("k"), "kept");
    // A fresh store on the same folder shows that the refused saves left the file untouched too.
    EXPECT_EQ(KeyValueFileStore(dir.path()).load("k"), "kept");
}

// A damaged file is kept aside byte for byte; the members read before the damage stay, and are
// on disk again at once, so that they survive even a run that never saves.
struct DamageCase {
    // The bytes written as settings.json before the store opens.
    std::string file;
    // "a", "b" and "c" as read back; "" for none.
    const char* a;
    const char* b;
    const char* c;
};

// Each case gets a fresh folder, so exactly one aside copy is expected and the log line can be
// matched whole.
TEST(KeyValueFileStore, ADamagedFileIsSetAsideAndWhatCanBeReadIsKept) {
    const DamageCase cases[] = {
        {"", "", "", ""},
        {"{", "", "", ""},
        {"not json", "", "", ""},
        {"[\"a\", \"1\"]", "", "", ""},
        {"\"a\"", "", "", ""},
        {"{\"a\": 5}", "", "", ""},
        {"{\"a\": {\"nested\": \"1\"}}", "", "", ""},
        {"{\"a\": \"1\0w\"}"s, "", "", ""},
        // Cut short, in a value and between members.
        {"{\"a\": \"1\", \"b\": \"2\", \"c\": \"thr", "1", "2", ""},
        {"{\"a\": \"1\", \"b\": \"2\"", "1", "2", ""},
        {"{\"a\": \"1\",", "1", "", ""},
        // Members that are not strings are passed over.
        {"{\"a\": \"1\", \"b\": 2, \"c\": \"3\"}", "1", "", "3"},
        {"{\"a\": [\"x\"], \"b\": null, \"c\": \"3\"}", "", "", "3"},
        // Stray bytes inside, after, or a NUL byte.
        {"{\"a\": \"1\", #!\xff \"c\": \"3\"}", "1", "", ""},
        {"{\"a\": \"1\"} trailing", "1", "", ""},
        {"{\"a\": \"1\"}{}", "1", "", ""},
        {"{\"a\": \"1\"}\0"s, "1", "", ""},
        {"{\"a\": \"1\", \"b\": \"2\"\0\"c\": \"3\"}"s, "1", "2", ""},
    };
    for (const DamageCase& damage : cases) {
        SCOPED_TRACE(damage.file);
        MakoTest::TempDir dir;
        dir.write("settings.json", damage.file);
        testing::internal::CaptureStdout();
        const KeyValueFileStore store(dir.path());
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(store.load("a"), damage.a);
        EXPECT_EQ(store.load("b"), damage.b);
        EXPECT_EQ(store.load("c"), damage.c);

        std::vector<std::string> aside;
        for (const std::string& name : filesIn(dir.path())) {
            // rfind with a start position of 0 can only match at the beginning, so this is a
            // prefix test for the aside copies.
            if (name.rfind("settings.json.corrupt-", 0) == 0) {
                aside.push_back(name);
            }
        }
        // Exactly one copy: zero would mean the damage went unnoticed, and more would mean the
        // store set it aside twice.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(dir.read(aside[0]), damage.file);
        // Counts the values expected back. For the file cut short inside "c", a and b read "1" and
        // "2", so kept is 2 and the log must say "2 values read from it".
        const int kept = (*damage.a != 0) + (*damage.b != 0) + (*damage.c != 0);
        // With nothing readable the folder must hold only the aside copy, so no new settings.json
        // is written in that case.
        if (kept == 0) {
            EXPECT_EQ(filesIn(dir.path()), aside);
            EXPECT_EQ(log, "[KeyValueStore] " + dir.file("settings.json") +
                               " does not parse; kept as " + dir.file(aside[0]) +
                               ", starting from empty values\n");
        } else {
            EXPECT_EQ(log, "[KeyValueStore] " + dir.file("settings.json") +
                               " is damaged; kept as " + dir.file(aside[0]) + ", " +
                               std::to_string(kept) + " values read from it\n");
        }

        // What the next launch reads: the same values, from a whole file.
        testing::internal::CaptureStdout();
        // The second store must log nothing, which shows that what the first left on disk is whole
        // and needs no setting aside again.
        const KeyValueFileStore next(dir.path());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(next.load("a"), damage.a);
        EXPECT_EQ(next.load("b"), damage.b);
        EXPECT_EQ(next.load("c"), damage.c);
    }
}

// An empty object is a whole store with nothing in it, however it is laid out: nothing is set
// aside, and what is saved next comes back.
TEST(KeyValueFileStore, AnEmptyStoreIsWholeAndNothingIsSetAside) {
    // The layouts differ only in whitespace, and each must be read as empty and left byte for byte
    // as written.
    for (const char* empty : {"{}", "{ }", "{\n}\n", " \r\n{\t}\n\n"}) {
        SCOPED_TRACE(empty);
        MakoTest::TempDir dir;
        dir.write("settings.json", empty);
        testing::internal::CaptureStdout();
        {
            const KeyValueFileStore store(dir.path());
            EXPECT_EQ(store.load("player_stats"), "");
        }
        KeyValueFileStore again(dir.path());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"settings.json"});
        EXPECT_EQ(dir.read("settings.json"), empty);
        EXPECT_TRUE(again.save("fans_rio", "12"));
        EXPECT_EQ(KeyValueFileStore(dir.path()).load("fans_rio"), "12");
    }
}

// The two loads run back to back, so the names of their aside copies must not collide even when
// they are made close together.
TEST(KeyValueFileStore, TwoDamagedFilesInOneSecondAreBothKept) {
    MakoTest::TempDir dir;
    testing::internal::CaptureStdout();
    dir.write("settings.json", "first");
    KeyValueFileStore first(dir.path());
    dir.write("settings.json", "second");
    KeyValueFileStore second(dir.path());
    // The captured log is discarded; only the files left in the folder matter here.
    testing::internal::GetCapturedStdout();

    std::vector<std::string> kept;
    // Every file in the folder is read; since nothing is readable in either damaged file, no
    // settings.json is rewritten and only the two aside copies should be found.
    for (const std::string& name : filesIn(dir.path())) {
        kept.push_back(dir.read(name));
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first", "second"}));
}

TEST(KeyValueFileStore, ReadsAHandWrittenFile) {
    MakoTest::TempDir dir;
    // Any JSON layout and escapes; of two members with the same key the first wins.
    dir.write("settings.json",
              "  {\"a\":\"1\",\n\"b\" : \"\\u00e7\\n\\\"\\ud83c\\udf89\", \"a\": \"2\"}\r\n\n");
    KeyValueFileStore store(dir.path());
    EXPECT_EQ(store.load("a"), "1");
    EXPECT_EQ(store.load("b"), "\xC3\xA7\n\"\xF0\x9F\x8E\x89");
}

TEST(KeyValueFileStore, LoadingClearsTemporaryFilesOfKilledSaves) {
    MakoTest::TempDir dir;
    dir.write("settings.json", "{\"k\": \"v\"}");
    // Files with the .tmp- suffix stand for saves cut off mid-write; loading must delete both,
    // half-written or empty, while notes.txt, which is not the store's, stays.
    dir.write("settings.json.tmp-Ab12Cd", "{\"k\": \"half writ");
    dir.write("settings.json.tmp-XYZ123", "");
    dir.write("notes.txt", "not ours");
    KeyValueFileStore store(dir.path());
    EXPECT_EQ(store.load("k"), "v");
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"notes.txt", "settings.json"}));
}

TEST(KeyValueFileStore, TheFirstSaveCreatesMissingFolders) {
    MakoTest::TempDir dir;
    // Neither share nor runa exists yet, so the first save must create both levels of folder
    // before writing.
    const std::string folder = dir.file("share/runa");
    {
        KeyValueFileStore store(folder);
        EXPECT_EQ(store.load("k"), "");
        EXPECT_TRUE(store.save("k", "v"));
    }
    EXPECT_EQ(KeyValueFileStore(folder).load("k"), "v");
}

TEST(KeyValueFileStore, AFailedSaveIsLoggedAndTheValueKeptForThisRun) {
    MakoTest::TempDir dir;
    // a-file is a regular file, so any path below it can never become a folder.
    dir.write("a-file", "");
    // A folder below a regular file can never be created.
    KeyValueFileStore store(dir.file("a-file/runa"));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(store.save("k", "v"));
    const std::string log = testing::internal::GetCapturedStdout();
    // rfind at 0 checks that the log starts with the message and the full file path; what follows,
    // the reason, is not fixed.
    EXPECT_EQ(log.rfind("[KeyValueStore] cannot save " + dir.file("a-file/runa/settings.json"), 0),
              0u)
        << log;
    // The value stays readable from memory for the rest of the run even though it never reached
    // the disk.
    EXPECT_EQ(store.load("k"), "v");
}

TEST(KeyValueFileStore, WithoutAFolderValuesLiveInMemory) {
    testing::internal::CaptureStdout();
    // An empty folder means no disk at all: save returns false each time, but the value is still
    // held in memory.
    KeyValueFileStore store("");
    EXPECT_FALSE(store.save("k", "v"));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, "[KeyValueStore] no data folder; values are kept only until the game ends\n");
    EXPECT_EQ(store.load("k"), "v");
}

// defaultFolder prefers the data-dir variable, then XDG_DATA_HOME with runa appended, then HOME
// with .local/share/runa appended; an unset or empty one falls through to the next, and with none
// usable it returns "".
TEST(KeyValueFileStore, DefaultFolderFromTheEnvironment) {
    struct Case {
        const char* dataDir;
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/tmp/test-data", "/xdg", "/home/p", "/tmp/test-data"},
        {nullptr, "/xdg", "/home/p", "/xdg/runa"},
        {"", "/xdg", "/home/p", "/xdg/runa"},
        {nullptr, nullptr, "/home/p", "/home/p/.local/share/runa"},
        {nullptr, "", "/home/p", "/home/p/.local/share/runa"},
        // A relative XDG_DATA_HOME is not valid and is ignored.
        {nullptr, "relative/xdg", "/home/p", "/home/p/.local/share/runa"},
        {nullptr, nullptr, nullptr, ""},
        {nullptr, nullptr, "", ""},
    };
    for (const Case& c : cases) {
        // The streamed text names the inputs, with "-" for an unset one, so a failing case can be
        // told apart from the others.
        EXPECT_EQ(KeyValueFileStore::defaultFolder(c.dataDir, c.xdgDataHome, c.home), c.expected)
            << (c.dataDir ? c.dataDir : "-") << " " << (c.xdgDataHome ? c.xdgDataHome : "-") << " "
            << (c.home ? c.home : "-");
    }
    // The real variable is saved first and restored afterwards, so this test does not change the
    // folder that later tests in the same process see.
    const char* previous = std::getenv(KeyValueFileStore::kDataDirVariable);
    const std::string saved = previous ? previous : "";
    setenv(KeyValueFileStore::kDataDirVariable, "/tmp/chosen-by-test", 1);
    // The overload with no arguments reads the variables from the process environment, so setenv
    // alone picks the folder.
    EXPECT_EQ(KeyValueFileStore::defaultFolder(), "/tmp/chosen-by-test");
    if (previous) {
        setenv(KeyValueFileStore::kDataDirVariable, saved.c_str(), 1);
    } else {
        // unsetenv puts the variable back to absent when it was absent before, rather than leaving
        // it set to an empty string.
        unsetenv(KeyValueFileStore::kDataDirVariable);
    }
}

}  // namespace
