/*
 * Checks the --platform option on two levels: CommandLine::parse for the value it yields, and
 * whole in-process runs of runApp for exit code and output. The fixture hides the display
 * variables before a test and puts them back afterwards, and run() adds the program name and a
 * temporary data folder to a case's arguments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/App.hpp"
#include "app/CommandLine.hpp"
#include "app/ExitCode.hpp"
#include "common/TempFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/device/Device.hpp"

namespace {

struct Ran {
    int code;
    std::string out, err;
};

// In-process runs that must never open a window: no display is reachable while one lives.
class PlatformOptionTest : public ::testing::Test {
  protected:
    // The environment belongs to the whole process, so changes here would reach later tests. A
    // variable that was not set is not saved, and so stays unset after TearDown.
    void SetUp() override {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
            // Copied into strings before unsetenv, which may invalidate the pointer from getenv.
            if (const char* v = std::getenv(name)) saved.emplace_back(name, v);
            ::unsetenv(name);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved)
            ::setenv(name.c_str(), value.c_str(), 1);
    }
    Ran run(std::vector<std::string> args) {
        args.insert(args.begin(), "glasswalk");
        // These go last, so in a case that ends in a bare --platform the next argument is
        // --data-dir.
        args.insert(args.end(), {"--data-dir", tmp.path().string()});
        std::istringstream in;
        std::ostringstream out, err;
        const int code = glasswalk::runApp(args, in, out, err);
        return {code, out.str(), err.str()};
    }

    std::vector<std::pair<std::string, std::string>> saved;
    testing_support::TempFolder tmp;
    engine::LogCapture log;
};

}  // namespace

TEST_F(PlatformOptionTest, TheValueNamesTheDeviceTheRunCountsAs) {
    struct Case {
        std::vector<std::string> args;
        engine::Platform platform;
    };
    // Without the option the platform is Desktop, and its place relative to --headless makes no
    // difference.
    const std::vector<Case> cases = {
        {{"--headless"}, engine::Platform::Desktop},
        {{"--headless", "--platform", "android"}, engine::Platform::Android},
        {{"--headless", "--platform", "desktop"}, engine::Platform::Desktop},
        {{"--platform", "android", "--headless"}, engine::Platform::Android},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "glasswalk");
        std::ostringstream out, err;
        const auto parsed = glasswalk::CommandLine::parse(args, out, err);
        // Ends the test on a failed parse, before options is dereferenced below.
        ASSERT_TRUE(parsed.options) << err.str();
        EXPECT_EQ(parsed.options->platform, c.platform) << args.back();
    }
}

TEST_F(PlatformOptionTest, ABadValueIsAUsageErrorAndTheWindowStaysADesktop) {
    struct Case {
        std::vector<std::string> args;
        std::string err;  // a fragment of standard error
        bool usage;       // one line, then the usage
    };
    // The first four fail on the value and get the usage. In the last two the value is valid but
    // lacks --headless, which earns a single line of explanation.
    const std::vector<Case> cases = {
        {{"--headless", "--platform", "ios"}, "glasswalk: --platform: ios not in {android,desktop}", true},
        {{"--headless", "--platform", "Android"}, "--platform: Android not in", true},
        {{"--headless", "--platform", ""}, "--platform", true},
        {{"--headless", "--platform"}, "--platform", true},
        {{"--platform", "android", "--frames", "2"},
         "glasswalk: --platform android: only with --headless; the window runs on the desktop (mouse)\n",
         false},
        {{"--platform", "android", "--showcase"}, "--platform android: only with --headless", false},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        const Ran r = run(c.args);
        EXPECT_EQ(r.code, glasswalk::kExitUsage) << joined << "\n" << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << joined << "\n" << r.err;
        // The usage takes up one line itself, so a message with usage has two newlines and one
        // without has one.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), c.usage ? 2 : 1) << joined << "\n" << r.err;
        EXPECT_EQ(r.err.find("usage: ") != std::string::npos, c.usage) << joined << "\n" << r.err;
    }
}

TEST_F(PlatformOptionTest, DesktopRunsWithOrWithoutTheWindowAndAndroidHeadless) {
    EXPECT_EQ(run({"--platform", "desktop", "--frames", "2"}).code, glasswalk::kExitOk)
        << "without a display the demo runs headless";
    EXPECT_EQ(run({"--headless", "--platform", "android", "--frames", "2"}).code, glasswalk::kExitOk);
}

TEST_F(PlatformOptionTest, HelpListsIt) {
    // Help goes to standard output; the short usage text carries the same option in brackets.
    const Ran r = run({"--help"});
    EXPECT_NE(r.out.find("--platform android|desktop"), std::string::npos) << r.out;
    EXPECT_NE(std::string(glasswalk::CommandLine::usage()).find("[--platform android|desktop]"),
              std::string::npos);
}
