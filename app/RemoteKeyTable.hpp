#pragma once

namespace engine {
class Engine;
}

class ContentLibrary;

namespace glasswalk {

// Gives the remote-config sandbox the game's key table, so its server starts out holding each key's
// default and `remote KEY VALUE` is checked against the key's type. Does nothing when the run's
// remote config is not the sandbox or the table is missing.
class RemoteKeyTable {
  public:
    static void serve(engine::Engine& engine, ContentLibrary& content);
};

}  // namespace glasswalk
