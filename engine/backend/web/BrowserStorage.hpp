#pragma once

#include <functional>
#include <string>

namespace engine::web {

// The data folder in the browser: a folder of Emscripten's file system kept in the page's IndexedDB
// (IDBFS). The stored files are loaded once before the game starts; after every write the folder is
// written back, so a reload finds what was saved.
class BrowserStorage {
  public:
    // Mounts `folder` and loads what the page stored there, then calls `ready` (on a later turn of the
    // browser's event loop). `fresh` clears the stored files first.
    static void mount(const std::string& folder, bool fresh, std::function<void()> ready);
    // Writes the folder back to IndexedDB once the current call into the game has returned. Calls
    // before then are one write; calls while a write is under way are folded into one more write
    // after it, so the last state always reaches the store.
    static void persist();
};

}  // namespace engine::web
