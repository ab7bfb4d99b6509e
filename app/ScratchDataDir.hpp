#pragma once

#include <string>

namespace glasswalk {

// A fresh data folder under the temp folder ("glasswalk-demo-XXXXXX"), removed again with this
// object. The headless demo in place of the window plays on one: a boot on the player's own folder
// would count as a launch, and the next one in the window would open as a returning one.
class ScratchDataDir {
  public:
    ScratchDataDir();
    ~ScratchDataDir();
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;

    // Empty when the folder could not be made; error() then says why.
    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }

  private:
    std::string path_;
    std::string error_;
};

}  // namespace glasswalk
