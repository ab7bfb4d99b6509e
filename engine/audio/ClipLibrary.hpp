#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.hpp"

namespace engine {

// Audio clips by name, loaded once from <content dir>/audio/<name>.wav and kept. A clip that is
// missing or unreadable is logged once (the reader's message names the file and the fault) and
// plays as silence under its name. Names are plain file names (letters, digits, '_', '-', '.',
// not starting with '.'), so a name from a data file cannot reach outside the audio folder.
class ClipLibrary {
  public:
    // No content folder yet: every file clip is silence until setContentDir (the engine sets its own).
    ClipLibrary();
    explicit ClipLibrary(std::filesystem::path contentDir);

    const std::filesystem::path& contentDir() const { return contentDir_; }
    // Another content folder (from the command line, or a test's); forgets what was loaded.
    void setContentDir(std::filesystem::path contentDir);
    std::filesystem::path pathOf(std::string_view name) const;

    // Never empty: the clip, or a silent one of that name.
    std::shared_ptr<const AudioClip> get(std::string_view name);
    // Whether an earlier get() of this name fell back to silence.
    bool failed(std::string_view name) const;
    // A clip made in code, found by its name from now on (replacing one of that name).
    void add(std::shared_ptr<const AudioClip> clip);
    std::size_t size() const { return clips_.size(); }
    void clear() { clips_.clear(); }

    static bool isValidName(std::string_view name);

  private:
    struct Entry {
        std::shared_ptr<const AudioClip> clip;
        bool failed = false;
    };
    std::filesystem::path contentDir_;
    std::map<std::string, Entry, std::less<>> clips_;
};

}  // namespace engine
