#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/RunOptions.hpp"

namespace glasswalk {

// The program's command line (CLI11). The options are a public contract; see app/README.md.
class CommandLine {
  public:
    struct Outcome {
        std::optional<RunOptions> options;  // none: exit with exitCode (help shown or bad usage)
        int exitCode = 0;
    };

    // args[0] is the program name. Help goes to `out`; a usage error to `err` as one line and the usage.
    static Outcome parse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static const char* usage();
    // Bad usage found after the options parsed (an unreadable script, an unusable data folder or
    // trace file): "glasswalk: message" and the usage to `err`; returns the exit code for it.
    static int badUsage(std::ostream& err, const std::string& message);

    static constexpr int kMinWindow = 64;
    static constexpr int kMaxWindow = 8192;
    // "540x960" as (540, 960); nullopt unless both are whole numbers within the bounds above.
    static std::optional<std::pair<int, int>> parseWindowSize(const std::string& text);
};

}  // namespace glasswalk
