#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "app/RunOptions.hpp"

namespace glasswalk {

// Parses the command line, chooses the backend and runs the game. Returns the process exit code.
int runApp(int argc, char** argv);
// The same with the arguments (args[0] is the program name) and the standard streams given.
int runApp(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

enum class BackendKind { Headless, Window };
// The seam for the desktop backend: which backend a run gets.
BackendKind chooseBackend(const RunOptions& options);

}  // namespace glasswalk
