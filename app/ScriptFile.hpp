#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "app/Script.hpp"

namespace glasswalk {

// A run's script, read and parsed whole before anything else of the run happens: the file, or
// standard input for "-"; its `remote` lines are checked against the game's key table, and a
// `screenshot` needs a window.
class ScriptFile {
  public:
    // The parsed script; nothing after a message on `err` (the run then ends with kExitUsage).
    static std::optional<Script> Read(const std::string& path, std::istream& in, bool windowed,
                                      std::ostream& err);
};

}  // namespace glasswalk
