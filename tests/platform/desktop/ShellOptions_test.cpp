// The shell's command line, the resource root it settles on, and the 60 Hz frame schedule.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/desktop/FramePacer.h"
#include "platform/desktop/ResourceRoot.h"
#include "platform/desktop/ShellOptions.h"
#include "tests/support/TempDir.h"

namespace {

// Puts "runa" in front as the program's name so the parser sees a whole command line; the vector
// is a copy, so the caller's list is unchanged. On failure `error` holds the reason.
std::optional<ShellOptions> parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "runa");
    return parseShellOptions(static_cast<int>(args.size()), args.data(), error);
}

// An empty `dataDir` and `language` mean neither was given on the command line.
TEST(ShellOptions, DefaultsAreA960x540WindowReadingTheFoundDataFolder) {
    std::string error;
    const std::optional<ShellOptions> options = parse({}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->width, 960);
    EXPECT_EQ(options->height, 540);
    EXPECT_EQ(options->scale, 1);
    EXPECT_FALSE(options->fullscreen);
    EXPECT_FALSE(options->headless);
    EXPECT_TRUE(options->dataDir.empty());
    EXPECT_TRUE(options->language.empty());
}

// Taps keep their command-line order, and their coordinates may be fractional. A shot's path is
// everything after the colon, spaces included. The language is lowered, so "PT" becomes "pt".
TEST(ShellOptions, ReadsEveryOption) {
    std::string error;
    const std::optional<ShellOptions> options =
        parse({"--size", "720x540", "--scale", "2", "--data", "some/dir", "--headless", "--frames",
               "90", "--tap", "30:480,270.5", "--tap", "31:1,2", "--shot", "90:out/frame 90.png",
               "--fast", "--fullscreen", "--language", "PT"},
              error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->width, 720);
    EXPECT_EQ(options->height, 540);
    EXPECT_EQ(options->scale, 2);
    EXPECT_EQ(options->dataDir, "some/dir");
    EXPECT_TRUE(options->headless && options->fast && options->fullscreen);
    EXPECT_EQ(options->frames, 90);
    ASSERT_EQ(options->taps.size(), 2u);
    EXPECT_EQ(options->taps[0].frame, 30);
    EXPECT_FLOAT_EQ(options->taps[0].x, 480.0f);
    EXPECT_FLOAT_EQ(options->taps[0].y, 270.5f);
    EXPECT_EQ(options->taps[1].frame, 31);
    ASSERT_EQ(options->shots.size(), 1u);
    EXPECT_EQ(options->shots[0].frame, 90);
    EXPECT_EQ(options->shots[0].path, "out/frame 90.png");
    EXPECT_EQ(options->language, "pt");
}

// These sizes are all landscape, at least 240x180 and at least 4:3; 240x180 and 720x540 sit
// exactly on those limits.
TEST(ShellOptions, TakesEveryViewTheScreensAreLaidOutFor) {
    for (const char* size :
         {"240x180", "320x180", "720x540", "960x540", "1920x1080", "2560x1080"}) {
        std::string error;
        EXPECT_TRUE(parse({"--size", size}, error)) << size << ": " << error;
    }
}

// --check-options answers for the rest of the command line without running the game.
TEST(ShellOptions, ChecksTheOptionsAlone) {
    std::string error;
    std::optional<ShellOptions> options = parse({"--check-options", "--size", "720x540"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->checkOnly);
    // --check-options applies the same rules as a real run, so a size that is too small is still
    // refused.
    EXPECT_FALSE(parse({"--check-options", "--size", "5x5"}, error));
    EXPECT_FALSE(parse({"--check-options", "--tap", "5:1,2"}, error));
    // `error` holds the reason from the last failed parse, the tap given without --headless.
    EXPECT_NE(error.find("need --headless"), std::string::npos) << error;
}

TEST(ShellOptions, HelpWinsOverEverythingElse) {
    std::string error;
    // The tap here lacks --headless and would be refused on its own, but --help still yields
    // options instead of an error.
    const std::optional<ShellOptions> options = parse({"--tap", "1:1,1", "--help"}, error);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->help);
    // The usage text must name every option, including --taps and --seed, which the full parse
    // above does not use.
    const std::string usage = shellUsage("runa");
    for (const char* option :
         {"--size", "--fullscreen", "--data", "--headless", "--frames", "--tap", "--shot",
          "--scale", "--fast", "--taps", "--seed", "--language"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

TEST(ShellOptions, RefusesBadArgumentsWithAReason) {
    struct Case {
        std::vector<const char*> args;
        const char* reason;
    };
    // Each reason is matched as a part of the message, not the whole of it. 719x540 is refused
    // because 719/540 is about 1.331, under 4/3; 720x540 is exactly 4:3. Taps start at frame 2 and
    // shots at frame 1. Without --frames both end at 600; with --frames 10 they end at 10. A seed
    // must fit an unsigned 32-bit value.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--size"}, "--size needs a value"},
        {{"--size", "960"}, "WIDTHxHEIGHT"},
        {{"--size", "0x540"}, "WIDTHxHEIGHT"},
        {{"--size", "960x540x2"}, "WIDTHxHEIGHT"},
        {{"--size", "99999x540"}, "WIDTHxHEIGHT"},
        {{"--size", "540x960"}, "landscape"},
        // Smaller than the screens are laid out for: a third of their height, 4:3 at the least.
        {{"--size", "5x5"}, "at least 240x180"},
        {{"--size", "239x180"}, "at least 240x180"},
        {{"--size", "320x179"}, "at least 240x180"},
        {{"--size", "719x540"}, "at least 4:3"},
        {{"--size", "540x540"}, "at least 4:3"},
        {{"--scale", "0"}, "1 to 4"},
        {{"--scale", "1.5"}, "1 to 4"},
        {{"--data", ""}, "a folder"},
        {{"--language", "portuguese"}, "two-letter"},
        {{"--language", "p1"}, "two-letter"},
        {{"--headless", "--frames", "-3"}, "positive"},
        {{"--headless", "--tap", "30:480"}, "FRAME:X,Y"},
        {{"--headless", "--tap", "x:1,2"}, "FRAME:X,Y"},
        {{"--headless", "--tap", "5:nan,2"}, "FRAME:X,Y"},
        {{"--headless", "--tap", "5:1,inf"}, "FRAME:X,Y"},
        {{"--headless", "--tap", "1:1,2"}, "outside 2..600"},
        {{"--headless", "--frames", "10", "--tap", "11:1,2"}, "outside 2..10"},
        {{"--headless", "--shot", "0:a.png"}, "outside 1..600"},
        {{"--headless", "--shot", "5:"}, "FRAME:PATH.png"},
        {{"--tap", "5:1,2"}, "need --headless"},
        {{"--shot", "5:a.png"}, "need --headless"},
        {{"--seed", "7"}, "need --headless"},
        {{"--headless", "--seed", "-1"}, "0 to 4294967295"},
        {{"--headless", "--seed", "4294967296"}, "0 to 4294967295"},
        {{"--headless", "--seed", "7x"}, "0 to 4294967295"},
        {{"--headless", "--taps"}, "--taps needs a value"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The first argument labels the case in a failure message.
        EXPECT_FALSE(parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// A taps file holds one "FRAME X Y" per line, split by spaces or tabs. Blank lines, # comments and
// CRLF endings are allowed. Taps read from the file are added after the --tap given before it, so
// the frames are 5, 30, 31. 4294967295 is the top of the seed range.
TEST(ShellOptions, ReadsASeedAndTapsFromAFileAfterThoseGivenBefore) {
    MakoTest::TempDir dir;
    const std::string taps =
        dir.write("taps.txt", "# a jump, then a double jump\n\n30 480 270.5\r\n  31\t1 2  # now\n");
    std::string error;
    const std::optional<ShellOptions> options = parse(
        {"--headless", "--seed", "4294967295", "--tap", "5:1,1", "--taps", taps.c_str()}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->seed, 4294967295u);
    ASSERT_EQ(options->taps.size(), 3u);
    EXPECT_EQ(options->taps[0].frame, 5);
    EXPECT_EQ(options->taps[1].frame, 30);
    EXPECT_FLOAT_EQ(options->taps[1].x, 480.0f);
    EXPECT_FLOAT_EQ(options->taps[1].y, 270.5f);
    EXPECT_EQ(options->taps[2].frame, 31);
    EXPECT_FLOAT_EQ(options->taps[2].y, 2.0f);
    // Without --seed a headless run is no replay.
    EXPECT_FALSE(parse({"--headless"}, error)->seed);
}

TEST(ShellOptions, RefusesATapsFileWithTheLineAtFault) {
    MakoTest::TempDir dir;
    struct Case {
        const char* content;
        const char* reason;
    };
    const Case cases[] = {
        {"30 480 270\n31 480\n", "line 2: expected FRAME X Y"},
        {"# header\n30 480 270 1\n", "line 2: expected FRAME X Y"},
        {"30:480,270\n", "line 1: expected FRAME X Y"},
        {"x 1 2\n", "line 1: expected FRAME X Y"},
        {"5 nan 2\n", "line 1: expected FRAME X Y"},
        {"30 1 2\n700 1 2\n", "line 2: frame 700 is outside 2..600"},
        {"\n1 1 2\n", "line 2: frame 1 is outside 2..600"},
    };
    for (const Case& c : cases) {
        const std::string taps = dir.write("taps.txt", c.content);
        std::string error;
        EXPECT_FALSE(parse({"--headless", "--taps", taps.c_str()}, error)) << c.content;
        // Each reason is prefixed by the file's path and a space.
        EXPECT_NE(error.find(taps + " " + c.reason), std::string::npos) << error;
    }
    // A missing file and a folder are both refused as unreadable.
    for (const std::string& unreadable : {dir.file("missing.txt"), dir.path()}) {
        std::string error;
        EXPECT_FALSE(parse({"--headless", "--taps", unreadable.c_str()}, error)) << unreadable;
        EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    }
}

TEST(ShellOptions, TheSystemLanguageComesFromTheFirstLocaleVariableSet) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
    };
    // LC_ALL wins over LC_MESSAGES, which wins over LANG. An empty value counts as unset, so ""
    // falls through to LANG's "de". "C", "POSIX" (with or without a ".UTF-8" suffix) or no
    // variable at all give "en". Otherwise the first two letters are taken and lowered: "ES@euro"
    // gives "es".
    const Case cases[] = {
        {nullptr, nullptr, "pt_BR.UTF-8", "pt"},
        {nullptr, "es_ES.UTF-8", "pt_BR.UTF-8", "es"},
        {"en_GB.UTF-8", "es_ES.UTF-8", "pt_BR.UTF-8", "en"},
        {"", nullptr, "de", "de"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {"C", nullptr, "pt_BR.UTF-8", "en"},
        {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "ES@euro", "es"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(systemLanguage(c.lcAll, c.lcMessages, c.lang), c.language)
            << (c.lang != nullptr ? c.lang : "(unset)");
    }
}

TEST(ShellResourceRoot, IsAbsoluteEndsInASlashAndPrefersTheOverrideThenTheInstalledFolder) {
    MakoTest::TempDir installed;
    MakoTest::TempDir source;
    std::filesystem::create_directories(installed.file("data"));
    const std::string sourceData = source.path() + "/data";
    std::filesystem::create_directories(sourceData);

    // The override's "/./" and trailing slash collapse, so the root is `sourceData` plus one slash
    // and no problem is reported.
    const ResourceRootChoice fromOverride =
        findResourceRoot(source.path() + "/./data/", installed.path(), sourceData);
    EXPECT_EQ(fromOverride.root, sourceData + "/");
    EXPECT_EQ(fromOverride.problem, "");

    // With no override, the data folder inside the program's folder is taken first.
    const ResourceRootChoice besideProgram = findResourceRoot("", installed.path(), sourceData);
    EXPECT_EQ(besideProgram.root, installed.path() + "/data/");

    // Given the source tree as the program's folder, it finds the same data folder, ending in a
    // slash.
    const ResourceRootChoice fromSource = findResourceRoot("", source.path(), sourceData);
    EXPECT_EQ(fromSource.root, sourceData + "/");
    EXPECT_EQ(fromSource.problem, "");
}

TEST(ShellResourceRoot, ARelativeOverrideBecomesAbsolute) {
    MakoTest::TempDir dir;
    const std::filesystem::path previous = std::filesystem::current_path();
    // "assets" is resolved against the working directory, so it is moved into the temporary folder
    // and put back right after the call, before any expectation can fail.
    std::filesystem::current_path(dir.path());
    std::filesystem::create_directories("assets");
    const ResourceRootChoice choice = findResourceRoot("assets", "", "");
    std::filesystem::current_path(previous);
    // The expected path is made canonical so it matches however the temporary folder's path
    // resolves.
    EXPECT_EQ(choice.root, std::filesystem::weakly_canonical(dir.path()).string() + "/assets/");
}

TEST(ShellResourceRoot, SaysWhatIsMissing) {
    MakoTest::TempDir dir;
    // A missing override leaves the root empty and names the problem.
    const ResourceRootChoice badOverride = findResourceRoot(dir.file("nothing"), "", "");
    EXPECT_EQ(badOverride.root, "");
    EXPECT_NE(badOverride.problem.find("no such folder"), std::string::npos);

    // With no folder anywhere the source tree's path is still used, so files simply read empty.
    const ResourceRootChoice none = findResourceRoot("", dir.path(), dir.file("data"));
    // The fallback root still ends in a slash, and the problem points the user at --data.
    EXPECT_EQ(none.root, dir.file("data") + "/");
    EXPECT_NE(none.problem.find("--data"), std::string::npos);
}

TEST(ShellFramePacer, KeepsToTheGridAndDropsOverrunDeadlines) {
    // The period is 0.5, so starting at 10.0 gives a first deadline of 10.5. `advance` returns how
    // many deadlines were skipped.
    FramePacer pacer(0.5);
    pacer.start(10.0);
    EXPECT_DOUBLE_EQ(pacer.deadline(), 10.5);
    EXPECT_FALSE(pacer.due(10.49));
    EXPECT_TRUE(pacer.due(10.5));
    // A frame that ends before the next deadline: the grid goes on.
    EXPECT_EQ(pacer.advance(10.6), 0);
    EXPECT_DOUBLE_EQ(pacer.deadline(), 11.0);
    // A frame that runs from 11.0 to 12.2 overran 11.5 and 12.0: both are dropped.
    EXPECT_EQ(pacer.advance(12.2), 2);
    EXPECT_DOUBLE_EQ(pacer.deadline(), 12.5);
    // Ending exactly on a deadline drops it too: it has passed.
    EXPECT_EQ(pacer.advance(13.0), 1);
    EXPECT_DOUBLE_EQ(pacer.deadline(), 13.5);
}

}  // namespace
