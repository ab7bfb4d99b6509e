#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

// A path under the system temp folder for NAME ("gw_shot.png" gives "gw_shot_PID.png"), unique to
// the process, so that two test runs at the same time never share it.
inline std::filesystem::path uniqueTempPath(const std::string& name) {
    const std::filesystem::path given(name);
    return std::filesystem::temp_directory_path() /
           (given.stem().string() + "_" + std::to_string(::getpid()) + given.extension().string());
}

// A fresh folder under the system temp folder, named after the running test and process, removed
// again when the test ends. Tests never touch the user's real data folder.
class TempFolder {
  public:
    // A test that needs two folders gives each its own tag.
    explicit TempFolder(const std::string& tag = "") {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "glasswalk_" + std::to_string(::getpid());
        if (test) name += std::string("_") + test->test_suite_name() + "_" + test->name();
        if (!tag.empty()) name += "_" + tag;
        for (char& c : name)
            if (c == '/') c = '_';  // parameterised test names carry slashes
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes a file below the folder, making its parent folders.
    void put(const std::filesystem::path& relative, const std::string& text) const {
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string get(const std::filesystem::path& relative) const { return readFile(path_ / relative); }
    static std::string readFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

  private:
    std::filesystem::path path_;
};

}  // namespace testing_support
