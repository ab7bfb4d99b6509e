#include "engine/backend/web/BrowserStorage.hpp"

#include <emscripten.h>

#include <utility>

#include "engine/core/Log.hpp"

namespace engine::web {

namespace {

std::function<void()>& readyCallback() {
    static std::function<void()> ready;
    return ready;
}

}  // namespace

}  // namespace engine::web

extern "C" {

// Called from the page's script once the stored files are loaded.
EMSCRIPTEN_KEEPALIVE void glasswalk_storage_ready(int ok) {
    if (!ok) engine::Log::warning("Browser: the stored files could not be loaded; starting without them");
    auto ready = std::move(engine::web::readyCallback());
    if (ready) ready();
}

// The outcome of a write-back.
EMSCRIPTEN_KEEPALIVE void glasswalk_storage_persisted(int ok) {
    if (!ok) engine::Log::error("Browser: the save files could not be written to the page's storage");
}

}  // extern "C"

// clang-format off
EM_JS(void, gw_storage_mount, (const char* folderName, int fresh), {
    var folder = UTF8ToString(folderName);
    try { FS.mkdir(folder); } catch (e) {}
    FS.mount(IDBFS, {}, folder);
    Module.glasswalkStorage = {folder: folder, busy: false, queued: false, again: false};
    FS.syncfs(true, function(err) {
        if (!err && fresh) {
            FS.readdir(folder).forEach(function(name) {
                if (name !== '.' && name !== '..') FS.unlink(folder + '/' + name);
            });
            FS.syncfs(false, function(err2) { Module._glasswalk_storage_ready(err2 ? 0 : 1); });
            return;
        }
        Module._glasswalk_storage_ready(err ? 0 : 1);
    });
});

// The write-back starts once the game's current call has returned: a save of several files passes
// through a journal that is gone again by then, and a write-back that listed it would fail to read it.
EM_JS(void, gw_storage_persist, (), {
    var s = Module.glasswalkStorage;
    if (!s) return;
    if (s.busy) { s.again = true; return; }
    if (s.queued) return;
    var write = function() {
        s.queued = false;
        s.busy = true;
        s.again = false;
        FS.syncfs(false, function(err) {
            s.busy = false;
            if (err) console.error('glasswalk: IndexedDB write-back: ' + (err.message || err));
            Module._glasswalk_storage_persisted(err ? 0 : 1);
            if (s.again) write();
        });
    };
    s.queued = true;
    Promise.resolve().then(write);
});
// clang-format on

namespace engine::web {

void BrowserStorage::mount(const std::string& folder, bool fresh, std::function<void()> ready) {
    readyCallback() = std::move(ready);
    gw_storage_mount(folder.c_str(), fresh ? 1 : 0);
}

void BrowserStorage::persist() {
    gw_storage_persist();
}

}  // namespace engine::web
