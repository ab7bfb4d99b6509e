/*
 * Derives the content folder from the running program's location and checks a folder before use;
 * an unknown location travels as an empty path, which the check turns into its own message.
 */
#include "engine/io/ContentFolder.hpp"

#include <system_error>

namespace engine {

namespace fs = std::filesystem;

fs::path ContentFolder::executable() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

fs::path ContentFolder::besideExecutable() {
    const fs::path exe = executable();
    if (exe.empty()) return {};
    // The first parent drops the file name, the second its folder: /opt/bin/glasswalk gives
    // /opt/share/glasswalk/content.
    return (exe.parent_path().parent_path() / "share" / "glasswalk" / "content").lexically_normal();
}

std::string ContentFolder::problem(const fs::path& folder) {
    if (folder.empty())
        return "no content folder: the executable's own location is unknown; give --content-dir DIR";
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    if (!fs::exists(status)) return "content folder " + folder.string() + " not found";
    if (!fs::is_directory(status)) return "content folder " + folder.string() + " is not a folder";
    // Opening the listing is the test: a folder without read permission passes both checks above.
    fs::directory_iterator list(folder, ec);
    if (ec) return "content folder " + folder.string() + " cannot be read: " + ec.message();
    return {};
}

}  // namespace engine
