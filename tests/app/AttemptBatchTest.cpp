// --attempts: many fresh bot attempts in one process, each exactly as the run with its seed alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.hpp"
#include "common/TempFolder.hpp"
#include "engine/core/Log.hpp"

namespace fs = std::filesystem;

namespace {

struct Ran {
    int code;
    std::string out, err;
};

// Takes the arguments by value so the program name can go in front, as in a real argv. The input
// stream is empty, and both outputs are captured for the caller to compare.
Ran run(std::vector<std::string> args) {
    args.insert(args.begin(), "glasswalk");
    std::istringstream in;
    std::ostringstream out, err;
    const int code = glasswalk::runApp(args, in, out, err);
    return {code, out.str(), err.str()};
}

// The trace goes to "-", so its records land in `out`, the text the batch test compares.
std::vector<std::string> botArgs(const fs::path& data, int seed) {
    return {"--headless", "--autoplay", "--autoplay-skill", "0.5",    "--trace",
            "-",          "--data-dir", data.string(),      "--seed", std::to_string(seed)};
}

}  // namespace

TEST(AttemptBatch, EachAttemptRecordsAsTheRunWithItsSeedAlone) {
    engine::LogCapture quiet;
    testing_support::TempFolder data;
    const std::string position = R"({"currentTheme":0,"currentLevel":2})";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // run starts.
    std::ofstream(data.path() / "Map_Data.json") << position;

    std::vector<std::string> args = botArgs(data.path(), 40);
    args.insert(args.end(), {"--attempts", "3"});
    const Ran batch = run(args);
    ASSERT_EQ(batch.code, 0) << batch.err;
    // The whole listing must equal one path, so a single leftover attempt folder fails the check.
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(data.path()), fs::directory_iterator()),
              std::vector<fs::path>{data.path() / "Map_Data.json"})
        << "the attempts' folders are gone, the template is as it was";

    std::string alone;
    // Seeds 40, 41 and 42 in turn: the batch starts at 40 and adds one for each attempt. Joining
    // in this order matters, since the final comparison is of the whole text.
    for (int i = 0; i < 3; ++i) {
        const fs::path own = data.path() / ("attempt-" + std::to_string(i + 1));
        fs::create_directories(own);
        std::ofstream(own / "Map_Data.json") << position;
        const Ran one = run(botArgs(own, 40 + i));
        ASSERT_EQ(one.code, 0) << one.err;
        // Without this, two empty outputs would compare as equal.
        ASSERT_NE(one.out.find("\"kind\":\"bot\""), std::string::npos);
        alone += one.out;
        fs::remove_all(own);
    }
    EXPECT_EQ(batch.out, alone);
}

TEST(AttemptBatch, NeedsTheBotADataFolderAndWholeAttempts) {
    testing_support::TempFolder data;
    const std::string dir = data.path().string();
    // The rows in order: no --autoplay, no --data-dir, no --headless, --frames alongside
    // --attempts, and a negative count.
    const std::vector<std::vector<std::string>> wrong = {
        {"--headless", "--attempts", "2", "--data-dir", dir},
        {"--headless", "--autoplay", "--attempts", "2"},
        {"--autoplay", "--attempts", "2", "--data-dir", dir},
        {"--headless", "--autoplay", "--attempts", "2", "--data-dir", dir, "--frames", "10"},
        {"--headless", "--autoplay", "--attempts", "-1", "--data-dir", dir},
    };
    for (const auto& args : wrong) {
        const Ran r = run(args);
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_NE(r.err.find("--attempts"), std::string::npos) << r.err;
    }
}
