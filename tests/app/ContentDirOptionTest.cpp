/*
 * Runs the game in-process against a temporary copy of its content, to check that --content-dir
 * decides where content is read from. The fixture hides the display variables and makes the copy
 * before each test; its run helper then adds the program name and a data folder and captures both
 * outputs. Tests may delete or damage files in the copy, leaving the built-in folder untouched.
 * They judge a run by its exit code, its outputs and the log lines captured by the fixture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/App.hpp"
#include "app/ExitCode.hpp"
#include "common/TempFolder.hpp"
#include "engine/core/Log.hpp"

namespace fs = std::filesystem;

namespace {

struct Ran {
    int code;
    std::string out, err;
};

// In-process runs on a copy of the content, never opening a window.
class ContentDirOptionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The value is copied into a string before unsetenv, which may invalidate the pointer from
        // getenv. A variable that was not set is not saved, so TearDown leaves it unset.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
            if (const char* v = std::getenv(name)) saved.emplace_back(name, v);
            ::unsetenv(name);
        }
        fs::copy(GLASSWALK_CONTENT_DIR, copy(), fs::copy_options::recursive);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved)
            ::setenv(name.c_str(), value.c_str(), 1);
    }
    fs::path copy() const { return tmp.path() / "content"; }
    Ran run(std::vector<std::string> args) {
        args.insert(args.begin(), "glasswalk");
        // The data folder sits beside the content copy, so nothing a run stores there mixes with
        // the content under test.
        args.insert(args.end(), {"--data-dir", (tmp.path() / "data").string()});
        std::istringstream in;
        std::ostringstream out, err;
        const int code = glasswalk::runApp(args, in, out, err);
        return {code, out.str(), err.str()};
    }

    std::vector<std::pair<std::string, std::string>> saved;
    testing_support::TempFolder tmp;
    // Collects lines across all runs of one test, so checks on a single run must come before the
    // next one.
    engine::LogCapture log;
};

}  // namespace

// Clips, the remote-config key table and the data assets all come from the folder given: what is
// missing there is missing to the game, though the built-in folder has it.
TEST_F(ContentDirOptionTest, EveryReaderUsesTheFolderGiven) {
    fs::remove_all(copy() / "audio");
    fs::remove_all(copy() / "RemoteConfig");
    const Ran ran = run({"--headless", "--frames", "60", "--content-dir", copy().string()});
    EXPECT_EQ(ran.code, glasswalk::kExitOk) << ran.err;
    EXPECT_TRUE(log.contains("plays as silence: " + (copy() / "audio").string())) << "clips";
    EXPECT_TRUE(log.contains("Remote Config not set")) << "key table";
    // A reader that fell back to the built-in folder and logged its path would show up here.
    for (const auto& line : log.lines())
        EXPECT_EQ(line.text.find(GLASSWALK_CONTENT_DIR), std::string::npos) << line.text;

    // A lone brace is invalid JSON. The folders removed above are still missing, but the first run
    // exited with kExitOk without them, so the failure now comes from this file.
    std::ofstream(copy() / "SettingSO.json", std::ios::trunc) << "{";
    const Ran damaged = run({"--headless", "--frames", "1", "--content-dir", copy().string()});
    EXPECT_EQ(damaged.code, glasswalk::kExitFailed);
    EXPECT_NE(damaged.err.find((copy() / "SettingSO.json").string() + " is damaged"), std::string::npos)
        << damaged.err;
}

TEST_F(ContentDirOptionTest, AFolderThatIsNotThereStopsStartUpInOneLine) {
    std::ofstream(tmp.path() / "plain.txt") << "a file";
    struct Case {
        fs::path folder;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {tmp.path() / "missing", "not found"},
        {tmp.path() / "plain.txt", "is not a folder"},
    };
    for (const auto& c : cases) {
        // Both ways of starting must refuse both folders, which makes four runs.
        for (const std::vector<std::string>& mode : {std::vector<std::string>{"--headless", "--frames", "1"},
                                                     std::vector<std::string>{"--check-content"}}) {
            std::vector<std::string> args = mode;
            args.insert(args.end(), {"--content-dir", c.folder.string()});
            const Ran ran = run(args);
            EXPECT_EQ(ran.code, glasswalk::kExitFailed) << c.folder;
            // Compared whole, so a second line or a different wording fails, as would anything on
            // the normal output below.
            EXPECT_EQ(ran.err, "glasswalk: content folder " + c.folder.string() + " " + c.problem + "\n");
            EXPECT_EQ(ran.out, "");
        }
    }
}

// A relative folder is taken from the current folder; --check-content alone checks the game's folder.
TEST_F(ContentDirOptionTest, CheckContentChecksTheGamesFolder) {
    const fs::path before = fs::current_path();
    fs::current_path(tmp.path());
    const Ran ran = run({"--check-content", "--content-dir", "content"});
    // The current folder belongs to the whole process, so it is put back before the checks and
    // later tests see the old one.
    fs::current_path(before);
    EXPECT_EQ(ran.code, glasswalk::kExitOk) << ran.out;
    // The option was the relative "content", yet the report must name the full path of the copy.
    EXPECT_EQ(ran.out, "Content in " + copy().string() + ": no problems\n");
}
