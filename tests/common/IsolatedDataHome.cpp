// Points the default data folder of every engine made in the tests at a private temporary folder,
// so no test reads or writes the real player's saves and preferences.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

// The temporary folder the tests use. A TMPDIR that names no folder would make every temporary
// path throw, here before main() as the test list is read: the tests fall back to /tmp (for the
// programs they start too) and say so.
std::filesystem::path usableTempFolder() {
    std::error_code ec;
    const std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    if (!ec) return tmp;
    const char* given = std::getenv("TMPDIR");
    std::fprintf(stderr, "glasswalk_tests: TMPDIR '%s' is not a usable folder (%s); using /tmp\n",
                 given ? given : "", ec.message().c_str());
    ::setenv("TMPDIR", "/tmp", 1);
    return "/tmp";
}

struct IsolatedDataHome {
    std::filesystem::path path;
    IsolatedDataHome() {
        path = usableTempFolder() / ("glasswalk-tests-" + std::to_string(::getpid()));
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
