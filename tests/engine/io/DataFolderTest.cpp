/*
 * Exercises a store of plainly named files inside a real temporary directory. A write puts the
 * full text in a temporary file, then moves it over the target and announces it through a signal.
 * Failures come back as false or an empty optional, and real errors are also logged. The fixture
 * records announcements and log lines, so tests can check what was reported as well as what is on
 * disk.
 */
#include "engine/io/DataFolder.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "common/TempFolder.hpp"
#include "engine/core/Log.hpp"

using engine::DataFolder;
using engine::LogCapture;
using engine::LogLevel;
using testing_support::TempFolder;
namespace fs = std::filesystem;

namespace {

// One announcement of the fileWritten signal, copied so that it can be compared after the write.
struct Written {
    std::string name;
    std::string text;
    bool operator==(const Written&) const = default;
};

class DataFolderTest : public ::testing::Test {
  protected:
    // Listening starts before any test body runs, so the very first write is recorded too.
    DataFolderTest() {
        folder.fileWritten.add([this](const std::string& n, const std::string& t) {
            written.push_back({n, t});
        });
    }
    TempFolder tmp;
    // Two levels that do not exist yet, so the first write has to create the parents as well. tmp
    // must be declared before this member, which is built from its path.
    DataFolder folder{tmp.path() / "data" / "glasswalk"};
    std::vector<Written> written;
    LogCapture log;
};

}  // namespace

// Both values are passed in as arguments, so the rule is tested without touching the process
// environment. With neither set, the result is an empty path.
TEST(DataFolderDefaultPath, FollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/u", "/xdg/data/glasswalk"},
        {nullptr, "/home/u", "/home/u/.local/share/glasswalk"},
        {"", "/home/u", "/home/u/.local/share/glasswalk"},
        {"relative/data", "/home/u", "/home/u/.local/share/glasswalk"},  // relative values are ignored
        {nullptr, nullptr, fs::path()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataFolder::defaultPath(c.xdg, c.home), c.expected)
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
}

TEST_F(DataFolderTest, FirstWriteCreatesTheFolderAndReadGivesTheExactBytes) {
    // Building a DataFolder creates nothing on disk.
    ASSERT_FALSE(fs::exists(folder.path()));
    // A lone newline, a carriage return and a two-byte character would show any line-end or
    // encoding conversion.
    const std::string text = "{\"a\":1}\nline two \xC3\xA9\r\n";
    ASSERT_TRUE(folder.write("User_Data.json", text));

    EXPECT_TRUE(fs::is_directory(folder.path()));
    EXPECT_TRUE(folder.exists("User_Data.json"));
    EXPECT_EQ(folder.read("User_Data.json"), text);
    EXPECT_EQ(written, (std::vector<Written>{{"User_Data.json", text}}));
    EXPECT_FALSE(fs::exists(folder.tempPathFor("User_Data.json"))) << "no temporary file is left behind";
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(DataFolderTest, MissingFileIsNoneAndNotAnError) {
    EXPECT_EQ(folder.read("Map_Data.json"), std::nullopt);
    EXPECT_FALSE(folder.exists("Map_Data.json"));
    // Removing a missing file returns false, but unlike a refused name it logs no error.
    EXPECT_FALSE(folder.remove("Map_Data.json"));
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

TEST_F(DataFolderTest, RewriteReplacesTheWholeFileAndRemoveDeletesIt) {
    ASSERT_TRUE(folder.write("f", "a much longer first text"));
    // The second text is shorter, so writing over the old bytes in place would leave a tail of the
    // first.
    ASSERT_TRUE(folder.write("f", "short"));
    EXPECT_EQ(folder.read("f"), "short");
    EXPECT_EQ(written.size(), 2u);

    EXPECT_TRUE(folder.remove("f"));
    EXPECT_FALSE(folder.exists("f"));
    EXPECT_EQ(folder.read("f"), std::nullopt);
}

TEST_F(DataFolderTest, RenameReplacesTheTarget) {
    ASSERT_TRUE(folder.write("a", "A"));
    ASSERT_TRUE(folder.write("b", "B"));
    EXPECT_TRUE(folder.rename("a", "b"));
    EXPECT_FALSE(folder.exists("a"));
    EXPECT_EQ(folder.read("b"), "A");
    EXPECT_FALSE(folder.rename("a", "c")) << "the source is gone";
    EXPECT_TRUE(log.contains("Cannot rename"));
}

TEST_F(DataFolderTest, NamesThatCouldLeaveTheFolderAreRefused) {
    ASSERT_TRUE(folder.write("inside", "x"));
    // This file lies just above the store, where "../escaped" leads. It really exists, so a read
    // that got through would return its text instead of nothing.
    tmp.put("data/escaped", "outside");
    // Besides the parent and absolute paths, the list holds the empty name, a subfolder, a
    // backslash and a drive-like colon; they are refused on every platform.
    for (const char* name : {"../escaped", "..", ".", "", "sub/file", "/etc/hostname", "a\\b", "c:file"}) {
        SCOPED_TRACE(std::string("name '") + name + "'");
        log.clear();
        EXPECT_FALSE(folder.write(name, "bad"));
        EXPECT_EQ(folder.read(name), std::nullopt);
        EXPECT_FALSE(folder.exists(name));
        EXPECT_FALSE(folder.remove(name));
        // The bad name is the target here. The valid source must stay where it is, which the read
        // after the loop confirms.
        EXPECT_FALSE(folder.rename("inside", name));
        // One error for each of the five calls above; the log is cleared for every name, so counts
        // do not add up across the loop.
        EXPECT_EQ(log.count(LogLevel::Error), 5u);
        EXPECT_TRUE(log.contains("not a plain file name"));
    }
    EXPECT_EQ(tmp.get("data/escaped"), "outside");
    EXPECT_EQ(folder.read("inside"), "x");
    EXPECT_EQ(written.size(), 1u) << "only the first, valid write is announced";
}

TEST_F(DataFolderTest, WriteInterruptedBeforeTheRenameKeepsTheOldFile) {
    ASSERT_TRUE(folder.write("User_Data.json", "old"));
    std::string tempSeen;
    // The hook runs when the temporary file is written but not yet moved. Returning false abandons
    // the write at that point.
    folder.setBeforeReplace([&](const fs::path& temp) {
        tempSeen = TempFolder::readFile(temp);
        return false;  // the process dies here
    });

    EXPECT_FALSE(folder.write("User_Data.json", "new"));
    EXPECT_EQ(tempSeen, "new") << "the new text is complete on disk before the rename";
    EXPECT_EQ(folder.read("User_Data.json"), "old");
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.contains("User_Data.json"));
    EXPECT_EQ(written.size(), 1u) << "a failed write is not announced";

    // The next run's write goes through and clears the leftover temporary file.
    folder.setBeforeReplace(nullptr);
    EXPECT_TRUE(folder.write("User_Data.json", "newer"));
    EXPECT_EQ(folder.read("User_Data.json"), "newer");
    EXPECT_FALSE(fs::exists(folder.tempPathFor("User_Data.json")));
}

TEST_F(DataFolderTest, FailedRenameLogsTheFileAndLeavesNoTemporary) {
    // A file cannot be renamed over a folder, so this write gets as far as the temporary file and
    // fails at the last step.
    fs::create_directories(folder.path() / "Shop_Data.json" / "keep");  // a folder where the file should go
    EXPECT_FALSE(folder.write("Shop_Data.json", "text"));
    EXPECT_TRUE(log.contains("Cannot write"));
    EXPECT_TRUE(log.contains("Shop_Data.json"));
    EXPECT_TRUE(fs::exists(folder.path() / "Shop_Data.json" / "keep"));
    // Here the process lives on after the failure, so the temporary file has to be cleaned up at
    // once.
    EXPECT_FALSE(fs::exists(folder.tempPathFor("Shop_Data.json")));
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(folder.read("Shop_Data.json"), std::nullopt);
    EXPECT_FALSE(folder.remove("Shop_Data.json")) << "remove deletes files, never folders";
}

TEST_F(DataFolderTest, FolderThatCannotBeCreatedFailsTheWrite) {
    tmp.put("blocker", "a file, not a folder");
    // A regular file stands where a parent folder is needed, so creating the directories must fail
    // before anything is written.
    DataFolder blocked(tmp.path() / "blocker" / "glasswalk");
    EXPECT_FALSE(blocked.write("Setting_Data.json", "{}"));
    EXPECT_TRUE(log.contains("Setting_Data.json"));
    EXPECT_TRUE(log.contains("cannot create the data folder"));
}
