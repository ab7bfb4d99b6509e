#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Signal.hpp"

namespace engine {

// The persistent data folder: save files and preferences live here. Files are addressed by plain
// names inside the folder; a write replaces the whole file atomically, so a crash at any moment leaves
// either the old text or the new one. The folder itself is created by the first write.
class DataFolder {
  public:
    // An empty path picks the user's data folder (defaultPath()).
    explicit DataFolder(std::filesystem::path path);
    const std::filesystem::path& path() const { return path_; }

    // $XDG_DATA_HOME/glasswalk when that variable holds an absolute path, else
    // $HOME/.local/share/glasswalk; empty when neither is usable. Arguments are the variables'
    // values, null when unset.
    static std::filesystem::path defaultPath(const char* xdgDataHome, const char* home);
    static std::filesystem::path defaultPath();

    // A name that stays inside the folder: not empty, not "." or "..", no separator or drive colon.
    static bool isPlainName(std::string_view name);

    // The whole text of a file. None when it does not exist (not an error), when it cannot be read
    // or when the name is not plain (both logged as errors).
    std::optional<std::string> read(std::string_view name) const;
    // Replaces the file with the text (temporary file, flushed to disk, renamed over the target).
    // On failure: an error naming the file is logged, false is returned and the old file is intact.
    bool write(std::string_view name, std::string_view text);
    bool exists(std::string_view name) const;
    // True when a file was removed; a missing file gives false and no error.
    bool remove(std::string_view name);
    // Renames a file inside the folder, replacing a file of the new name; false (logged) on failure.
    bool rename(std::string_view from, std::string_view to);

    // Called once a write's temporary file is complete and on disk, just before it replaces the target.
    // Returning false stops the write there, exactly as a crash at that moment would: the temporary file
    // stays behind and the target is untouched. Lets tests prove the replace is atomic.
    using BeforeReplace = std::function<bool(const std::filesystem::path& tempFile)>;
    void setBeforeReplace(BeforeReplace hook) { beforeReplace_ = std::move(hook); }
    // Where a write of the named file puts its text before the rename.
    std::filesystem::path tempPathFor(std::string_view name) const;

    // Raised after every file written into the folder: its file name and the whole text written.
    Signal<const std::string&, const std::string&> fileWritten;

  private:
    std::optional<std::filesystem::path> resolve(std::string_view name, std::string_view action) const;

    std::filesystem::path path_;
    BeforeReplace beforeReplace_;
    std::string target_, temp_;  // write()'s paths, kept for their capacity
};

}  // namespace engine
