/*
 * Checks how the command line's window, screenshot, script and headless options combine, and what
 * the program does when no display can be reached. Most checks go through run(), which calls the
 * whole application in this process and hands back its exit code and error text; the parsing tests
 * call CommandLine directly, so nothing is started. Tests that depend on a missing display hold a
 * NoDisplay for their whole length, since it changes the environment of the process. Data folders,
 * traces and pictures go to temporary paths, whose presence or absence afterwards shows whether a
 * run got as far as writing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.hpp"
#include "app/CommandLine.hpp"
#include "app/ExitCode.hpp"
#include "common/EnvOverride.hpp"
#include "common/TempFolder.hpp"
#include "engine/core/Log.hpp"

namespace fs = std::filesystem;

namespace {

struct Ran {
    int code;
    std::string err;
};

// Puts the program's name in front, as argv[0] would be, so callers list only the options.
// Standard input is empty, and standard output is collected but dropped.
Ran run(std::vector<std::string> args) {
    args.insert(args.begin(), "glasswalk");
    std::istringstream in;
    std::ostringstream out, err;
    const int code = glasswalk::runApp(args, in, out, err);
    return {code, err.str()};
}

// Runs with no display reachable, whatever the machine has, and puts the variables back after.
class NoDisplay {
  public:
    NoDisplay() {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
            const char* v = std::getenv(name);
            // An absent variable is kept as nullopt, distinct from one set to an empty string, so
            // the destructor does not create a variable that was not there.
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
    }
    ~NoDisplay() {
        // Saved values are matched by position, so these names must stay in the order the
        // constructor uses.
        const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY"};
        for (std::size_t i = 0; i < saved_.size(); ++i)
            if (saved_[i]) setenv(names[i], saved_[i]->c_str(), 1);
    }

  private:
    std::vector<std::optional<std::string>> saved_;
};

}  // namespace

TEST(WindowOptions, BadValuesExitTwoWithOneLineAndTheUsage) {
    engine::LogCapture log;
    const std::string data = testing_support::uniqueTempPath("gw_window_options").string();
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each message is searched for as a substring, so a row may give only the part that matters.
    // The rows cover a name with nothing before .png, a frame count of 0 treated like a missing
    // one, and sizes that are incomplete, too small, too large or negative.
    const std::vector<Case> cases = {
        {{"--screenshot", "shot.jpg", "--frames", "3"}, "must be a file name ending in .png: shot.jpg"},
        {{"--screenshot", ".png", "--frames", "3"}, "must be a file name ending in .png"},
        {{"--screenshot", "shot.png"}, "--screenshot needs --frames N, N of 1 or more"},
        {{"--screenshot", "shot.png", "--frames", "0"}, "--screenshot needs --frames N, N of 1 or more"},
        {{"--headless", "--screenshot", "shot.png", "--frames", "3"}, "cannot go with --headless"},
        {{"--window", "540"}, "must be WIDTHxHEIGHT, each from 64 to 8192: 540"},
        {{"--window", "10x960"}, "must be WIDTHxHEIGHT"},
        {{"--window", "540x99999"}, "must be WIDTHxHEIGHT"},
        {{"--window", "-540x960"}, "must be WIDTHxHEIGHT"},
        {{"--window", "540x960", "--headless"}, "--window cannot go with --headless"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", data});
        const Ran r = run(args);
        EXPECT_EQ(r.code, glasswalk::kExitUsage) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;  // the message, the usage
    }
    fs::remove_all(data);
}

TEST(WindowOptions, WindowSizesParseWithinBounds) {
    using glasswalk::CommandLine;
    EXPECT_EQ(CommandLine::parseWindowSize("540x960"), std::make_pair(540, 960));
    EXPECT_EQ(CommandLine::parseWindowSize("64x8192"), std::make_pair(64, 8192));
    // 63 and 8193 lie just outside the bounds of 64 and 8192. The others show that the whole text
    // must be digits, a lower-case x and digits, with no sign, space, exponent or third number.
    for (const char* bad : {"", "x", "540x", "x960", "63x960", "540x8193", "540X960", "54 0x960", "540x960x2",
                            "+540x960", "1e3x960"})
        EXPECT_EQ(CommandLine::parseWindowSize(bad), std::nullopt) << bad;
}

TEST(WindowOptions, WithoutADisplayAScreenshotFailsAndTheShowcaseRunsHeadless) {
    engine::LogCapture log;
    const NoDisplay noDisplay;
    const std::string data = testing_support::uniqueTempPath("gw_window_nodisplay").string();
    const fs::path shot = testing_support::uniqueTempPath("gw_window_nodisplay.png");
    // A screenshot cannot be had without a window, so this run fails instead of falling back to
    // headless as the next one does. The code is kExitFailed, not kExitUsage, because the options
    // themselves are valid.
    Ran r = run({"--showcase", "--frames", "2", "--screenshot", shot.string(), "--data-dir", data});
    EXPECT_EQ(r.code, glasswalk::kExitFailed);
    EXPECT_NE(r.err.find("--screenshot needs a window: no display"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(shot));

    r = run({"--showcase", "--frames", "30", "--data-dir", data});
    EXPECT_EQ(r.code, glasswalk::kExitOk);
    EXPECT_NE(r.err.find("no window: no display"), std::string::npos) << r.err;
    // The closing bracket matters: the notice for a temporary data folder goes on after "demo", so
    // this text would not match it.
    EXPECT_NE(r.err.find("(running the headless demo)"), std::string::npos) << r.err;

    EXPECT_EQ(run({"--headless", "--showcase", "--frames", "30", "--data-dir", data}).code,
              glasswalk::kExitOk);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
    fs::remove_all(data);
}

TEST(WindowOptions, WithoutADisplayTheDemoLeavesThePlayersDataFolderAloneUnlessOneIsGiven) {
    engine::LogCapture log;
    const NoDisplay noDisplay;
    // Both folders exist before the variables are pointed at them. Being declared first, they are
    // also destroyed after the overrides.
    const testing_support::TempFolder home("home"), tmp("tmp");
    const testing_support::EnvOverride xdg("XDG_DATA_HOME", home.path().c_str());
    const testing_support::EnvOverride tmpdir("TMPDIR", tmp.path().c_str());

    // No options at all: neither a data folder nor headless mode is asked for, so the fallback has
    // to choose where the demo writes.
    Ran r = run({});
    EXPECT_EQ(r.code, glasswalk::kExitOk) << r.err;
    EXPECT_NE(r.err.find("(running the headless demo on a temporary data folder)"), std::string::npos)
        << r.err;
    // A boot there would make the next launch in the window a returning one, with its app-open ad.
    EXPECT_FALSE(fs::exists(home.path() / "glasswalk")) << "the player's data folder is untouched";
    EXPECT_TRUE(fs::is_empty(tmp.path())) << "the demo's folder is removed after it";

    // The folder lies under the redirected home but is named explicitly, so here the demo is
    // expected to write and leave its save behind.
    const fs::path given = home.path() / "given";
    r = run({"--data-dir", given.string()});
    EXPECT_EQ(r.code, glasswalk::kExitOk) << r.err;
    EXPECT_NE(r.err.find("(running the headless demo)"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(given / "User_Data.json")) << "a folder given is the demo's";
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

TEST(WindowOptions, AScriptRunsInTheWindowOnlyWithWindowAndKeepsTheSimulatedClocksRules) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;  // in the usage error; empty when the line parses
        // Rows that expect an error leave these two at their defaults, as the loop moves on before
        // comparing them.
        bool windowAsked = false;
        std::optional<std::pair<int, int>> size = std::nullopt;
    };
    // The size after --window is optional: followed by another option it parses with no size,
    // followed by 300x400 it gives that pair. --screenshot can't join a script here, since it
    // needs --frames and a script excludes that.
    const std::vector<Case> cases = {
        {{"--window", "--script", "s.gw"}, 0, "", true},
        {{"--script", "s.gw", "--window", "300x400"}, 0, "", true, std::make_pair(300, 400)},
        {{"--script", "s.gw", "--window", "--trace", "t.jsonl", "--autoplay"}, 0, "", true},
        {{"--script", "s.gw"}, 0, "", false},
        {{"--window", "--script", "s.gw", "--headless"}, 2, "--window cannot go with --headless"},
        {{"--window", "--script", "s.gw", "--frames", "3"}, 2, "--script excludes --frames"},
        {{"--window", "--script", "s.gw", "--seconds", "1"}, 2, "--script excludes --seconds"},
        {{"--window", "--script", "s.gw", "--screenshot", "a.png"}, 2, "--screenshot needs --frames N"},
        {{"--window", "12x12", "--script", "s.gw"}, 2, "must be WIDTHxHEIGHT"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "glasswalk");
        std::ostringstream out, err;
        // Only parsing happens, so s.gw and the trace need not exist.
        const auto parsed = glasswalk::CommandLine::parse(args, out, err);
        std::string line;
        for (const std::string& a : c.args)
            line += a + " ";
        // Stops the test on a mismatch, because the lines below read either the error or the
        // options depending on this result.
        ASSERT_EQ(parsed.options.has_value(), c.code == 0) << line << ": " << err.str();
        if (!parsed.options) {
            EXPECT_EQ(parsed.exitCode, c.code) << line;
            EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
            continue;
        }
        EXPECT_EQ(parsed.options->windowAsked, c.windowAsked) << line;
        EXPECT_EQ(parsed.options->window, c.size) << line;
    }
}

TEST(WindowOptions, WithoutADisplayAWindowScriptFailsAndAHeadlessScreenshotIsAScriptError) {
    engine::LogCapture log;
    const NoDisplay noDisplay;
    const fs::path dir = testing_support::uniqueTempPath("gw_window_script");
    // Clears any leftovers, since the checks below rely on the trace and the data folder being
    // absent at the start. The data folder is only named here, not created.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "s.gw", shotScript = dir / "shot.gw", trace = dir / "t.jsonl";
    const std::string data = (dir / "data").string();
    // The unnamed stream closes at the end of the statement, so the script is fully on disk before
    // a run reads it.
    std::ofstream(script) << "frames 2\n";
    std::ofstream(shotScript) << "frames 2\nscreenshot shot.png\n";

    Ran r = run({"--window", "--script", script.string(), "--trace", trace.string(), "--data-dir", data});
    EXPECT_EQ(r.code, glasswalk::kExitFailed);
    EXPECT_NE(r.err.find("--window with --script needs a window: no display"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(trace)) << "nothing ran";

    // Once with --headless and once with no mode given: both must refuse the script. Its
    // screenshot command is on the second line, which is the 2 in the expected message.
    for (const std::vector<std::string>& how : {std::vector<std::string>{"--headless"}, {}}) {
        std::vector<std::string> args = how;
        args.insert(args.end(),
                    {"--script", shotScript.string(), "--trace", trace.string(), "--data-dir", data});
        r = run(args);
        EXPECT_EQ(r.code, glasswalk::kExitUsage);
        EXPECT_NE(r.err.find("script:2: screenshot: needs a window"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(trace)) << "a script refused before it runs writes no trace";
        EXPECT_FALSE(fs::exists(data)) << "and leaves the data folder alone";
    }

    // This run succeeds and writes the trace, so it has to come after the checks that no trace
    // exists.
    r = run({"--script", script.string(), "--trace", trace.string(), "--data-dir", data});
    EXPECT_EQ(r.code, glasswalk::kExitOk) << r.err;
    EXPECT_TRUE(fs::exists(trace)) << "a script without --window runs headless";
    fs::remove_all(dir);
}
