#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/services/SandboxRemoteConfig.hpp"

namespace engine {
class Engine;
}

class ContentLibrary;

namespace glasswalk {

// The game's remote-config key table as the sandbox and the script parser use it: the sandbox's
// server starts out holding each key's default, and `remote KEY VALUE` is checked against the key's
// type before the script runs.
class RemoteKeyTable {
  public:
    using Keys = std::vector<engine::SandboxRemoteConfig::ServedKey>;

    explicit RemoteKeyTable(Keys keys) : keys_(std::move(keys)) {}
    // The table of the content, or none when it is missing or damaged.
    static std::optional<RemoteKeyTable> read(ContentLibrary& content);
    // Serves the table to the run's remote-config sandbox. Does nothing when the run's remote config
    // is not the sandbox or the table is missing.
    static void serve(engine::Engine& engine, ContentLibrary& content);

    // Why `remote KEY VALUE` (no value: `remote KEY none`) does not fit the table, or empty when it
    // does: the key must be in it; a number key takes a decimal number as every script number is
    // written, or nan, inf, -inf; a boolean key a word the server's values read as one (true,
    // false ...); a text key any text.
    std::string problem(const std::string& key, const std::optional<std::string>& value) const;

  private:
    Keys keys_;
};

}  // namespace glasswalk
