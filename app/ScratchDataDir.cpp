/*
 * Creates a uniquely named folder on construction and deletes it with its contents on destruction.
 */
#include "app/ScratchDataDir.hpp"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace glasswalk {

ScratchDataDir::ScratchDataDir() {
    std::error_code ec;
    const std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    std::string name = ((ec ? std::filesystem::path("/tmp") : tmp) / "glasswalk-demo-XXXXXX").string();
    // mkdtemp replaces the X's inside name itself, so name holds the real path afterwards.
    if (::mkdtemp(name.data()))
        path_ = name;
    else
        error_ = "cannot make a temporary data folder at '" + name + "': " + std::strerror(errno);
}

ScratchDataDir::~ScratchDataDir() {
    std::error_code ec;
    // The error code overload keeps the destructor from throwing.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace glasswalk
