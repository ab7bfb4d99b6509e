/*
 * Exercises the folder that holds the player's files, on real files in a temporary folder. A write
 * goes to a temporary file and is renamed over the target, and the tests use the hook that runs
 * before each change on disk to stop it there, as a crash or full storage would. Groups of files
 * go through a journal that a second DataFolder on the same path then recovers, standing in for
 * the next launch. The rest covers refused names, links and other things that are not plain files,
 * and what is logged and announced.
 */
#include "engine/io/DataFolder.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include "common/TempFolder.hpp"
#include "engine/core/Log.hpp"

using engine::DataFolder;
using engine::LogCapture;
using engine::LogLevel;
using testing_support::TempFolder;
namespace fs = std::filesystem;

namespace {

// One announcement of a finished write. The defaulted equality lets a test compare the whole list
// of announcements at once.
struct Written {
    std::string name;
    std::string text;
    bool operator==(const Written&) const = default;
};

// Gives each test a data folder two levels below a fresh temporary one, not yet created, and
// records announcements and log lines. `tmp` has to stay declared before `folder`, whose
// initializer uses its path.
class DataFolderTest : public ::testing::Test {
  protected:
    DataFolderTest() {
        folder.fileWritten.add([this](const std::string& n, const std::string& t) {
            written.push_back({n, t});
        });
    }
    TempFolder tmp;
    DataFolder folder{tmp.path() / "data" / "glasswalk"};
    std::vector<Written> written;
    LogCapture log;
};

}  // namespace

TEST(DataFolderDefaultPath, FollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    // An empty or relative XDG value counts as unset and falls back to the home folder; with
    // neither variable the result is an empty path.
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
    // Constructing a DataFolder touches nothing on disk; the folder appears with the first write.
    ASSERT_FALSE(fs::exists(folder.path()));
    // A bare newline, a two-byte UTF-8 character and a CRLF pair would each show up any newline
    // translation or re-encoding.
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
    EXPECT_FALSE(folder.remove("Map_Data.json"));
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

TEST_F(DataFolderTest, RewriteReplacesTheWholeFileAndRemoveDeletesIt) {
    ASSERT_TRUE(folder.write("f", "a much longer first text"));
    // The second text is shorter than the first, so an overwrite in place without truncation would
    // leave a visible tail.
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
    // This file lies at data/escaped, exactly where "../escaped" leads from data/glasswalk, so an
    // accepted name would read, change or delete something real.
    tmp.put("data/escaped", "outside");
    // The list holds parent and current folder, the empty name, a subfolder, an absolute path, and
    // names with a backslash or colon, which are refused although Linux would allow them.
    for (const char* name : {"../escaped", "..", ".", "", "sub/file", "/etc/hostname", "a\\b", "c:file"}) {
        SCOPED_TRACE(std::string("name '") + name + "'");
        log.clear();
        EXPECT_FALSE(folder.write(name, "bad"));
        EXPECT_EQ(folder.read(name), std::nullopt);
        EXPECT_FALSE(folder.exists(name));
        EXPECT_FALSE(folder.remove(name));
        // Here the bad name is the target; the source exists, so a refusal can only come from the
        // name, and "inside" has to survive all the rounds.
        EXPECT_FALSE(folder.rename("inside", name));
        // One error for each of the five calls above; clearing the log at the start of the round
        // keeps the count exact.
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
    // The hook runs when the temporary file is written but not yet renamed. Returning false
    // abandons the write at that point and leaves the temporary file where it is, as a real crash
    // would.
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
    // A file cannot be renamed over a folder, so the write gets as far as its last step and fails
    // there. Unlike the interrupted write above, this failure removes its own temporary file.
    fs::create_directories(folder.path() / "Shop_Data.json" / "keep");  // a folder where the file should go
    EXPECT_FALSE(folder.write("Shop_Data.json", "text"));
    EXPECT_TRUE(log.contains("Cannot write"));
    EXPECT_TRUE(log.contains("Shop_Data.json"));
    EXPECT_TRUE(fs::exists(folder.path() / "Shop_Data.json" / "keep"));
    EXPECT_FALSE(fs::exists(folder.tempPathFor("Shop_Data.json")));
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(folder.read("Shop_Data.json"), std::nullopt);
    EXPECT_FALSE(folder.remove("Shop_Data.json")) << "remove deletes files, never folders";
}

TEST_F(DataFolderTest, FolderThatCannotBeCreatedFailsTheWrite) {
    tmp.put("blocker", "a file, not a folder");
    // The parent of this path is a plain file, so creating the folder has to fail whatever the
    // user's permissions, even for root.
    DataFolder blocked(tmp.path() / "blocker" / "glasswalk");
    EXPECT_FALSE(blocked.write("Setting_Data.json", "{}"));
    EXPECT_TRUE(log.contains("Setting_Data.json"));
    EXPECT_TRUE(log.contains("cannot create the data folder"));
}

TEST_F(DataFolderTest, NothingOutsideTheFolderIsWrittenThroughALink) {
    const TempFolder outside("outside");
    outside.put("victim", "precious");
    ASSERT_TRUE(folder.write("User_Data.json", "old"));
    struct Case {
        const char* what;
        fs::path link;
    };
    const Case cases[] = {
        {"a link at the temporary's name", folder.tempPathFor("User_Data.json")},
        {"a link at the file's own name", folder.path() / "User_Data.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing a link deletes the link and not its target. In the second round this clears the
        // regular file left by the first, since a link cannot be created over an existing name.
        fs::remove(c.link);
        fs::create_symlink(outside.path() / "victim", c.link);
        EXPECT_TRUE(folder.write("User_Data.json", "new"));
        EXPECT_EQ(outside.get("victim"), "precious");
        // symlink_status looks at the name itself without following it, so a regular file here
        // proves that the link was replaced and not written through.
        EXPECT_EQ(fs::symlink_status(folder.path() / "User_Data.json").type(), fs::file_type::regular);
        EXPECT_EQ(folder.read("User_Data.json"), "new");
        // Testing the link's own status also catches a dangling link, which a plain exists() would
        // report as absent.
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder.tempPathFor("User_Data.json"))));
    }
    // An empty folder left at the temporary's name is cleared too.
    fs::create_directory(folder.tempPathFor("User_Data.json"));
    EXPECT_TRUE(folder.write("User_Data.json", "newer"));
    EXPECT_EQ(folder.read("User_Data.json"), "newer");
}

TEST_F(DataFolderTest, OnlyAPlainFileIsReadAndWhatElseStandsThereIsMovedAsideWhole) {
    const TempFolder outside("outside");
    outside.put("file", "outside text");
    fs::create_directories(folder.path());
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        fs::file_type kind;
        const char* problem;
    };
    // The self-link has its own file name as a relative target, so following it never ends. The
    // pipe has no writer, so an ordinary blocking open for reading would hang the test; the kind
    // has to be known before the contents are read.
    const Case cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, fs::file_type::directory,
         "a folder"},
        {"a link to itself", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
         fs::file_type::symlink, "a symbolic link"},
        {"a link to a file outside",
         [&](const fs::path& p) { fs::create_symlink(outside.path() / "file", p); }, fs::file_type::symlink,
         "a symbolic link"},
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, fs::file_type::fifo,
         "a pipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path at = folder.path() / "Map_Data.json";
        c.make(at);
        // readEntry tells a missing file from one that must not be read, where read gives nullopt
        // for both.
        const DataFolder::ReadResult entry = folder.readEntry("Map_Data.json");
        EXPECT_EQ(entry.status, DataFolder::ReadResult::Status::Hostile);
        EXPECT_NE(entry.problem.find(c.problem), std::string::npos) << entry.problem;
        EXPECT_FALSE(folder.exists("Map_Data.json"));
        const auto aside = folder.moveAside("Map_Data.json");
        ASSERT_TRUE(aside);
        // The kind is unchanged after the move, so the link or pipe itself was renamed and no copy
        // of its target was made.
        EXPECT_EQ(fs::symlink_status(folder.path() / *aside).type(), c.kind);
        EXPECT_FALSE(fs::exists(fs::symlink_status(at)));
        EXPECT_EQ(folder.readEntry("Map_Data.json").status, DataFolder::ReadResult::Status::Missing);
    }
    // Each went to the next free name; the first copy was never replaced.
    for (const char* name :
         {"Map_Data.json.bad", "Map_Data.json.bad.1", "Map_Data.json.bad.2", "Map_Data.json.bad.3"})
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder.path() / name))) << name;
    // The first round's folder still holds the plain ".bad" name, so the three later moves did not
    // replace it.
    EXPECT_TRUE(fs::is_directory(folder.path() / "Map_Data.json.bad"));
    EXPECT_EQ(outside.get("file"), "outside text");
    EXPECT_EQ(log.lines().size(), 0u) << "reading and moving aside leave the saying to the caller";
}

TEST_F(DataFolderTest, UnreadableFileIsHostile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads a file of mode 000";
    ASSERT_TRUE(folder.write("f", "text"));
    fs::permissions(folder.path() / "f", fs::perms::none);
    EXPECT_EQ(folder.readEntry("f").status, DataFolder::ReadResult::Status::Hostile);
}

// A group of files replaced together, stopped after each change on disk, then recovered as the next
// launch does: the files are all old or all new.
TEST_F(DataFolderTest, GroupWriteStoppedAtAnyStepRecoversToAllOldOrAllNew) {
    const std::vector<DataFolder::NamedText> group{{"a", "A2"}, {"b", "B2"}, {"c", "C2"}};
    int total = 0;
    // Each round allows n changes on disk and refuses the rest. With n = 0 the journal itself is
    // refused and the old texts stay; with n = 1 the journal is in but no file is replaced, and
    // recovery has to finish the group. The loop ends at the first n larger than the number of
    // changes needed.
    for (int n = 0;; ++n) {
        SCOPED_TRACE("stopped after change " + std::to_string(n));
        fs::remove_all(folder.path());
        {
            // The inner scope ends this object before recovery starts, so `next` knows only what
            // is on disk.
            DataFolder first(folder.path());
            ASSERT_TRUE(first.write("a", "A1") && first.write("b", "B1") && first.write("c", "C1"));
            int done = 0;
            // The comma expression counts an allowed change and yields true; once n are used up
            // the hook refuses without counting.
            first.setBeforeReplace([&](const fs::path&) { return done < n ? (++done, true) : false; });
            const bool complete = first.writeTogether(group);
            // Allowance left over after a complete write means nothing was refused, so `done` is
            // the full number of steps: the write uses 5, and the round with n = 6 is the one that
            // stops here.
            if (complete && done < n) {
                total = done;
                break;
            }
        }
        DataFolder next(folder.path());
        const std::vector<std::string> redone = next.recoverJournal();
        const std::string texts = *next.read("a") + *next.read("b") + *next.read("c");
        EXPECT_TRUE(texts == "A1B1C1" || texts == "A2B2C2") << texts;
        EXPECT_FALSE(next.journalOutstanding());
        EXPECT_FALSE(next.exists(DataFolder::kJournalName));
        // Recovery redoes the whole group or nothing: even when some files were already replaced,
        // all three names are reported.
        if (!redone.empty()) {
            EXPECT_EQ(redone, (std::vector<std::string>{"a", "b", "c"}));
        }
    }
    EXPECT_EQ(total, 5) << "the journal, three files, the journal's removal";
    // The writes went through the local DataFolder objects, so the fixture's listener on `folder`
    // hears none of them.
    EXPECT_EQ(written.size(), 0u);
}

TEST_F(DataFolderTest, WritesAfterAGroupLeftUnfinishedKeepItsJournalCurrent) {
    ASSERT_TRUE(folder.write("a", "A1"));
    ASSERT_TRUE(folder.write("b", "B1"));
    int changes = 0;  // storage full once the journal is in
    // The first change, the journal, passes and the following ones are refused, so on disk "a"
    // still has its old text while the journal holds A2 and B2.
    folder.setBeforeReplace([&](const fs::path&) { return ++changes == 1; });
    EXPECT_FALSE(folder.writeTogether({{"a", "A2"}, {"b", "B2"}}));
    EXPECT_TRUE(folder.journalOutstanding());
    EXPECT_EQ(folder.read("a"), "A2") << "reads see the change the journal holds";

    // A later save of one of its files goes into the journal first: completing it must not bring the
    // older text back.
    folder.setBeforeReplace([&](const fs::path& p) { return p != folder.tempPathFor("b"); });
    EXPECT_TRUE(folder.write("a", "A3"));
    EXPECT_TRUE(folder.journalOutstanding());
    {
        // A restart at this point: this object has no hook, so it can complete the journal. It has
        // to give A3, the later save, and not the group's A2.
        DataFolder next(folder.path());
        next.recoverJournal();
        EXPECT_EQ(next.read("a"), "A3");
        EXPECT_EQ(next.read("b"), "B2");
    }
    folder.setBeforeReplace(nullptr);
    // Removing "b" also drops its entry from the journal; otherwise a later recovery would write
    // B2 again and bring the deleted file back.
    folder.remove("b");
    EXPECT_FALSE(folder.journalOutstanding()) << "a removed file leaves the journal; nothing else was left";
    DataFolder again(folder.path());
    again.recoverJournal();
    EXPECT_FALSE(again.exists("b")) << "a removed file stays removed";
}

TEST_F(DataFolderTest, DamagedJournalIsMovedAsideAndNothingIsRedone) {
    ASSERT_TRUE(folder.write("a", "A1"));
    // The first text is cut off in the middle; the second is well-formed JSON, but its name would
    // lead out of the folder, which counts as damage too.
    for (const char* text :
         {"{\"files\":[{\"name\":\"a\",\"text\":", R"({"files":[{"name":"../x","text":"X"}]})"}) {
        SCOPED_TRACE(text);
        tmp.put(fs::path("data") / "glasswalk" / DataFolder::kJournalName, text);
        log.clear();
        EXPECT_TRUE(folder.recoverJournal().empty());
        EXPECT_EQ(folder.read("a"), "A1");
        EXPECT_TRUE(log.contains("Save_Journal.json is damaged"));
        EXPECT_FALSE(fs::exists(folder.path() / DataFolder::kJournalName));
    }
    // The first damaged journal took the plain ".bad" name, so the second lands at ".bad.1" with
    // its bytes unchanged.
    EXPECT_EQ(tmp.get(fs::path("data") / "glasswalk" / "Save_Journal.json.bad.1"),
              R"({"files":[{"name":"../x","text":"X"}]})");
}
