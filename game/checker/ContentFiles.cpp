// Reading content files and reporting why one cannot be read.

#include "checker/ContentFiles.hpp"

#include <fstream>
#include <sstream>

#include "engine/io/Resources.hpp"

ContentFiles::ContentFiles(std::filesystem::path root, Findings& findings)
    : root_(std::move(root)), findings_(findings) {}

std::string ContentFiles::File(std::string_view path) {
    return std::string(path) + ".json";
}

// With the error_code overload a file system error reads as "does not exist" instead of throwing.
bool ContentFiles::Exists(const std::string& relative) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(root_ / relative, ec);
}

// Asking also marks the key: the insert succeeds once, and later calls with the same key return
// false for as long as this object lives.
bool ContentFiles::FirstTime(const std::string& key) {
    return seen_.insert(key).second;
}

std::optional<std::string> ContentFiles::ReadText(const std::string& path, std::string_view fromFile,
                                                  std::string_view fromField) {
    const std::string file = File(path);
    // Comes before the disk is touched, so a path that leads outside the folder is reported and
    // never opened.
    if (!engine::Resources::isContentPath(path)) {
        findings_.Add(fromFile, fromField,
                      Findings::Quoted(path) + " is not a path inside the content folder");
        return std::nullopt;
    }
    if (!Exists(file)) {
        if (fromFile.empty()) {
            findings_.Add(file, "$", "missing");
        } else {
            findings_.Add(fromFile, fromField, Findings::Quoted(path) + " names no file (" + file + ")");
        }
        return std::nullopt;
    }
    std::ifstream in(root_ / file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A failed open lands here, because it sets the fail bit without reaching the end. An empty
    // file passes and returns empty text, which LoadRecord then reports as invalid JSON.
    if (!in.good() && !in.eof()) {
        findings_.Add(file, "$", "cannot be read");
        return std::nullopt;
    }
    return text.str();
}
