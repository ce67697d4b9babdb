// Whole-file reads and the existence test on real files in a temporary folder.
#include "platform/desktop/DesktopFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

using namespace std::string_literals;

// Turns text into the byte vector readBinaryFile returns, so both reads are checked against the
// same content.
std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

TEST(DesktopFiles, ReadsWholeFilesByteForByte) {
    MakoTest::TempDir dir;
    DesktopFiles files(dir.path() + "/");
    // 3 << 20 is 3,145,728 bytes, all NUL until the loop below fills them.
    std::string large(3 << 20, '\0');
    for (std::size_t i = 0; i < large.size(); ++i) {
        // Bytes cycle through 0 to 250 with step 131; for example, i = 2 gives 262 % 251 = 11.
        // This includes NULs and values above 0x7F.
        large[i] = static_cast<char>(i * 131 % 251);
    }
    // The line endings must come back unchanged, and the NUL case needs the s suffix, or the
    // literal would end at the NUL.
    const std::string cases[] = {
        "",
        "a",
        "line one\r\nline two\r\n",
        "nul\0inside\xFF\xFE"s,
        "{\"items\": [\"S\xC3\xA3o Paulo\"]}\n",
        large,
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string name = "default/file" + std::to_string(i) + ".bin";
        dir.write(name, cases[i]);
        EXPECT_EQ(files.readTextFile(name), cases[i]) << name;
        EXPECT_EQ(files.readBinaryFile(name), bytesOf(cases[i])) << name;
    }
}

TEST(DesktopFiles, WhatDoesNotOpenAsAFileReadsEmpty) {
    MakoTest::TempDir dir;
    DesktopFiles files(dir.path() + "/");
    dir.write("folder/inside.txt", "x");
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
    // A missing name, a folder and a named pipe each must read as an empty string and an empty
    // vector.
    std::vector<std::string> names = {"missing.png", "folder", "pipe"};
    // A file without read permission, unless the tests run as root, who may read it anyway.
    dir.write("locked.txt", "secret");
    chmod(dir.file("locked.txt").c_str(), 0);
    if (access(dir.file("locked.txt").c_str(), R_OK) != 0) {
        names.push_back("locked.txt");
    }
    for (const std::string& name : names) {
        EXPECT_EQ(files.readTextFile(name), "") << name;
        EXPECT_TRUE(files.readBinaryFile(name).empty()) << name;
    }
}

TEST(DesktopFiles, ResourcePathIsTheRootFollowedByTheName) {
    struct Case {
        const char* root;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"", "default/resources.json", "default/resources.json"},
        {"/opt/runa/data/", "default/a.png", "/opt/runa/data/default/a.png"},
        {"/opt/runa/data", "default/a.png", "/opt/runa/datadefault/a.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopFiles(c.root).resourcePath(c.name), c.expected);
    }
    // A default-built instance takes its root later through the setter.
    DesktopFiles files;
    files.setResourceRoot("/r/");
    EXPECT_EQ(files.resourceRoot(), "/r/");
    EXPECT_EQ(files.resourcePath("x"), "/r/x");
}

TEST(DesktopFiles, FileExistsTakesPathsAsGivenNotUnderTheRoot) {
    MakoTest::TempDir workingDir;
    MakoTest::TempDir root;
    workingDir.write("here.txt", "");
    root.write("there.txt", "");
    ASSERT_EQ(mkfifo(root.file("pipe").c_str(), 0600), 0);
    DesktopFiles files(root.path() + "/");

    // The working folder is switched only for the two relative checks. Their results are kept, and
    // the folder is restored before any expectation is judged.
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(workingDir.path().c_str()), 0);
    const bool relativeHere = files.fileExists("here.txt");
    const bool relativeThere = files.fileExists("there.txt");
    ASSERT_EQ(chdir(previous), 0);

    EXPECT_TRUE(relativeHere);
    // there.txt exists only under the root, so a relative name is not looked up there.
    EXPECT_FALSE(relativeThere);
    EXPECT_TRUE(files.fileExists(root.file("there.txt")));
    EXPECT_FALSE(files.fileExists(root.file("missing.txt")));
    // A named pipe answers at once, without waiting for a writer.
    EXPECT_TRUE(files.fileExists(root.file("pipe")));
}

}  // namespace
