#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Signal.hpp"

namespace engine {

// The persistent data folder: save files and preferences live here.
class DataFolder {
public:
    explicit DataFolder(std::filesystem::path path) : path_(std::move(path)) {}
    const std::filesystem::path& path() const { return path_; }

    // Raised after every file written into the folder: its file name and the whole text written.
    Signal<const std::string&, const std::string&> fileWritten;

private:
    std::filesystem::path path_;
};

}  // namespace engine
