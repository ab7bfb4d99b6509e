#pragma once

namespace glasswalk {

// The program's exit codes (a public contract).
inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 2;    // bad usage or a script error
inline constexpr int kExitTimeout = 3;  // an `until` timed out
inline constexpr int kExitFailed = 4;   // the program failed (uncaught exception)

}  // namespace glasswalk
