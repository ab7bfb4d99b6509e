// Points the default data folder of every engine made in the tests at a private temporary folder,
// so no test reads or writes the real player's saves and preferences.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {
struct IsolatedDataHome {
    std::filesystem::path path;
    IsolatedDataHome() {
        path = std::filesystem::temp_directory_path() / ("glasswalk-tests-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        ::setenv("XDG_DATA_HOME", path.c_str(), 1);
    }
    ~IsolatedDataHome() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
const IsolatedDataHome isolated;
}  // namespace
