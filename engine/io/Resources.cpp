/*
 * Turns content paths into files under one root and reads their text. A path is checked, resolved
 * to an existing file and read whole; loadText() turns a failure into a log line and no result,
 * while read() throws.
 */
#include "engine/io/Resources.hpp"

#include <fstream>
#include <string>

#include "engine/io/ContentFolder.hpp"

namespace engine {

namespace fs = std::filesystem;

Resources::Resources() : Resources(ContentFolder::besideExecutable()) {}

Resources::Resources(fs::path root) : root_(std::move(root)) {}

void Resources::setRoot(fs::path root) {
    root_ = std::move(root);
    // Cache keys hold paths relative to the root, so old entries would be returned for the new
    // root's files.
    cache_.clear();
}

bool Resources::isContentPath(std::string_view path) {
    // The explicit length 3 keeps the NUL in the searched set; a plain literal would end before
    // it.
    if (path.empty() || path.front() == '/' || path.find_first_of(std::string_view("\\:\0", 3)) != path.npos)
        return false;
    // Compares whole parts: "a..b" passes, while "a/../b" is refused.
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

std::optional<fs::path> Resources::locate(std::string_view path) const {
    if (!isContentPath(path)) return std::nullopt;
    // Normalizing gives "a/./b" and "a//b" one spelling, and so one cache key.
    const fs::path given = fs::path(path).lexically_normal();
    std::error_code ec;
    if (fs::is_regular_file(root_ / given, ec)) return given;
    fs::path withExtension = given;
    // Appends rather than replacing an extension: "data.v1" becomes "data.v1.json".
    withExtension += ".json";
    if (fs::is_regular_file(root_ / withExtension, ec)) return withExtension;
    return std::nullopt;
}

std::optional<Resources::Found> Resources::read(std::string_view path) const {
    // locate() returns none for a bad path too, so this check keeps it distinct from a missing
    // file.
    if (!isContentPath(path))
        throw ResourceError("Content path '" + std::string(path) + "' must be relative and stay inside " +
                            root_.string());
    const auto file = locate(path);
    if (!file) return std::nullopt;
    // In one read of its size: a stream copy goes character by character, slow in the browser's build.
    std::ifstream in(root_ / *file, std::ios::binary | std::ios::ate);
    std::string text;
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        in.read(text.data(), size);
    }
    // An empty file passes with empty text; a failed open or short read throws.
    if (!in || size < 0) throw ResourceError("Content file " + (root_ / *file).string() + " cannot be read");
    return Found{file->generic_string(), std::move(text)};
}

std::optional<std::string> Resources::loadText(std::string_view path) const {
    try {
        auto found = read(path);
        if (!found) return std::nullopt;
        return std::move(found->text);
    } catch (const ResourceError& e) {
        Log::error(e.what());
        return std::nullopt;
    }
}

}  // namespace engine
