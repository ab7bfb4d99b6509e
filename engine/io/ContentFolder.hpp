#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Where the game's content/ folder is. The program carries no path of its own: the folder is found
// beside the executable, as the build tree and the install tree both lay it out (bin/glasswalk next
// to share/glasswalk/content), unless the command line names one.
class ContentFolder {
  public:
    // The path of the running executable; empty when the system cannot tell.
    static std::filesystem::path executable();
    // <executable's folder>/../share/glasswalk/content, normalised; empty when the executable is unknown.
    static std::filesystem::path besideExecutable();
    // Empty when the folder is there and can be listed; else what is wrong, naming the folder.
    static std::string problem(const std::filesystem::path& folder);
};

}  // namespace engine
