#pragma once

#include <string_view>
#include <vector>

#include "app/ScriptCommand.hpp"

namespace glasswalk {

class RemoteKeyTable;

// A scenario script, parsed whole before anything runs. The language is a public contract; see
// app/README.md. Beyond syntax, the parser follows the finger and the mouse button through the
// script, so "touch move" with no finger down is an error of its line, found before the run.
class Script {
  public:
    // Throws ScriptError naming the first bad line. With the key table, `remote` lines are checked
    // against it too.
    static Script parse(std::string_view text, const RemoteKeyTable* keys = nullptr);
    // How every number of the language is written: decimal digits with an optional point and minus
    // sign ("0.5", "-0.25", ".75"), no exponent, no plus sign, finite.
    static bool isDecimal(std::string_view text);

    const std::vector<ScriptCommand>& commands() const { return commands_; }
    // True when some command waits for trace records (until), so records must be watched.
    bool watchesRecords() const;
    // The first `screenshot` command, or null: a run without a window refuses the script before it runs.
    const ScriptCommand* firstScreenshot() const;

    static constexpr double kMaxSeconds = 86400;
    // How far `clock +S` may jump the wall clock: ten years.
    static constexpr double kMaxClockJump = 315360000;
    static constexpr double kDefaultUntilTimeout = 60;
    static constexpr double kDefaultDragSeconds = 0.25;

  private:
    std::vector<ScriptCommand> commands_;
};

}  // namespace glasswalk
