/*
 * Stores whole text files by plain name inside one folder. Each operation first checks the name,
 * so no path outside the folder can be formed from it. A write goes through a temporary file in
 * the same folder: fill it, fsync it, ask the optional hook, rename it over the target, sync the
 * folder, then raise fileWritten. That order is what keeps the old text in place until the new one
 * is complete on disk.
 */
#include "engine/io/DataFolder.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string errnoText(int code) {
    return std::error_code(code, std::generic_category()).message();
}

// Writes the text to a fresh file and forces it to disk; returns the reason on failure.
std::optional<std::string> writeSynced(const std::string& file, std::string_view text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The reason is returned rather than logged, because write() adds the target's path to it.
    if (fd < 0) return "cannot create " + fs::path(file).filename().string() + ": " + errnoText(errno);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved before close(), which may overwrite errno.
            const int code = errno;
            ::close(fd);
            return "cannot write: " + errnoText(code);
        }
        // write() may accept only part of the text: if it takes 4096 of 10000 bytes, the next
        // round starts at offset 4096 with 5904 left.
        done += static_cast<std::size_t>(n);
    }
    // This has to succeed before the rename; otherwise a crash could leave the target's name on a
    // file whose contents never reached the disk.
    if (::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        return "cannot flush to disk: " + errnoText(code);
    }
    if (::close(fd) != 0) return "cannot close: " + errnoText(errno);
    return std::nullopt;
}

// Makes the rename itself durable; a folder that cannot be synced only loses durability, not data.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

DataFolder::DataFolder(fs::path path) : path_(std::move(path)) {
    if (!path_.empty()) return;
    path_ = defaultPath();
    if (path_.empty()) {
        path_ = "glasswalk";
        Log::warning("Neither XDG_DATA_HOME nor HOME is set; the data folder is ./glasswalk");
    }
}

fs::path DataFolder::defaultPath(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is ignored, as an unset or empty one is, and HOME decides instead.
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / "glasswalk";
    if (home && *home) return fs::path(home) / ".local" / "share" / "glasswalk";
    return {};
}

fs::path DataFolder::defaultPath() {
    return defaultPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

bool DataFolder::isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 4 keeps the NUL in the set; without it the view would end before that
    // character. A NUL in a name would cut the path short at the system calls.
    return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

std::optional<fs::path> DataFolder::resolve(std::string_view name, std::string_view action) const {
    if (isPlainName(name)) return path_ / fs::path(name);
    Log::error(formatText("Cannot {0} '{1}': not a plain file name inside the data folder", {action, name}));
    return std::nullopt;
}

// Must build the same name as temp_ in write(): "save.json" gives ".save.json.tmp".
fs::path DataFolder::tempPathFor(std::string_view name) const {
    // Appended piece by piece: "." + string + ".tmp" trips a false -Wrestrict in g++ 12 at -O3.
    std::string file = ".";
    file.append(name).append(".tmp");
    return path_ / file;
}

std::optional<std::string> DataFolder::read(std::string_view name) const {
    const auto file = resolve(name, "read");
    if (!file) return std::nullopt;
    std::error_code ec;
    const fs::file_status status = fs::status(*file, ec);
    // Tested before ec, since a missing file may set ec as well and is not an error here.
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    if (ec || status.type() != fs::file_type::regular) {
        Log::error(
            formatText("Cannot read {0}: {1}", {file->string(), ec ? ec.message() : "not a regular file"}));
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The input stream is tested, not the output one: inserting an empty file sets the fail bit on
    // text only, so an empty file reads as empty text.
    if (!in) {
        Log::error(formatText("Cannot read {0}: {1}", {file->string(), errnoText(errno)}));
        return std::nullopt;
    }
    return std::move(text).str();
}

bool DataFolder::write(std::string_view name, std::string_view text) {
    if (!isPlainName(name)) return resolve(name, "write").has_value();  // logs it
    // The paths go into buffers kept between writes: a save per coin credit allocates nothing.
    const std::string& folder = path_.native();
    // "/data" and "/data/" both lead to "/data/save.json", with no doubled slash. The temporary
    // file shares the folder so that the rename stays within one directory.
    const bool separator = !folder.empty() && folder.back() != '/';
    target_.assign(folder).append(separator ? "/" : "").append(name);
    temp_.assign(folder).append(separator ? "/" : "").append(".").append(name).append(".tmp");
    auto fail = [&](const std::string& why) {
        Log::error(formatText("Cannot write {0}: {1}", {target_, why}));
        return false;
    };
    std::error_code ec;
    // The folder is made on first need: a write into a folder that is there costs no lookup.
    if (::access(folder.c_str(), F_OK) != 0) {
        fs::create_directories(path_, ec);
        if (ec) return fail("cannot create the data folder: " + ec.message());
    }

    if (auto why = writeSynced(temp_, text)) {
        // The half-written file is dropped; a failure to remove it is ignored so that the log
        // keeps the original reason.
        fs::remove(temp_, ec);
        return fail(*why);
    }
    if (beforeReplace_ && !beforeReplace_(fs::path(temp_)))
        return fail("interrupted before replacing the old file");
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        const int code = errno;
        fs::remove(temp_, ec);
        return fail("cannot replace the old file: " + errnoText(code));
    }
    syncFolder(folder);
    // Raised only after the replace has succeeded. The string copies are made only when someone
    // listens.
    if (!fileWritten.empty()) fileWritten.raise(std::string(name), std::string(text));
    return true;
}

bool DataFolder::exists(std::string_view name) const {
    const auto file = resolve(name, "look for");
    if (!file) return false;
    std::error_code ec;
    return fs::is_regular_file(*file, ec);
}

bool DataFolder::remove(std::string_view name) {
    const auto file = resolve(name, "remove");
    if (!file) return false;
    std::error_code ec;
    // Looks at a symbolic link itself, not at what it points to, so a dangling link still counts
    // as present and can be removed.
    const fs::file_status status = fs::symlink_status(*file, ec);
    if (status.type() == fs::file_type::not_found) return false;
    // Needed because fs::remove would also delete an empty folder.
    if (status.type() == fs::file_type::directory) {
        Log::error(formatText("Cannot remove {0}: it is a folder, not a file", {file->string()}));
        return false;
    }
    if (!ec) fs::remove(*file, ec);
    if (ec) {
        Log::error(formatText("Cannot remove {0}: {1}", {file->string(), ec.message()}));
        return false;
    }
    return true;
}

bool DataFolder::rename(std::string_view from, std::string_view to) {
    const auto source = resolve(from, "rename");
    const auto target = resolve(to, "rename to");
    // Both names are resolved before this test, so two bad names are both logged.
    if (!source || !target) return false;
    std::error_code ec;
    fs::rename(*source, *target, ec);
    if (ec) {
        Log::error(formatText("Cannot rename {0} to {1}: {2}", {source->string(), to, ec.message()}));
        return false;
    }
    syncFolder(path_);
    return true;
}

}  // namespace engine
