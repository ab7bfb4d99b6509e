#pragma once

namespace glasswalk {

// Parses the command line, chooses the backend and runs the game. Returns the process exit code.
int runApp(int argc, char** argv);

}  // namespace glasswalk
