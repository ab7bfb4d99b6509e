#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Signal.hpp"

namespace engine {

// The persistent data folder: save files and preferences live here. Files are addressed by plain
// names inside the folder; a write replaces the whole file atomically, so a crash at any moment leaves
// either the old text or the new one, and writeTogether() extends that to several files at once. The
// folder itself is created by the first write. Nothing is ever written through a symbolic link: a
// write's temporary is created afresh (never opened through a link) and its rename replaces a link at
// the target name rather than the file it points to.
class DataFolder {
  public:
    // Holds the texts of a group of files being replaced together (see writeTogether()).
    static constexpr std::string_view kJournalName = "Save_Journal.json";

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

    // What reading a name found. `Hostile`: something that is not a plain readable file stands at the
    // name (a folder, a symbolic link, a pipe or device, a file that cannot be opened or read); it is
    // never read through, and `problem` says what it is.
    struct ReadResult {
        enum class Status { Missing, Read, Hostile };
        Status status = Status::Missing;
        std::string text;
        std::string problem;
    };
    // Reads without following a link and without blocking on a pipe; logs nothing. A name that is not
    // plain reads as Missing (logged as an error).
    ReadResult readEntry(std::string_view name) const;
    // The whole text of a file. None when it does not exist (not an error), when it cannot be read
    // or when the name is not plain (both logged as errors).
    std::optional<std::string> read(std::string_view name) const;
    // Replaces the file with the text (temporary file, flushed to disk, renamed over the target).
    // On failure: an error naming the file is logged, false is returned and the old file is intact.
    bool write(std::string_view name, std::string_view text);
    // True for a regular file at the name (a link is not followed).
    bool exists(std::string_view name) const;
    // True when a file was removed; a missing file gives false and no error.
    bool remove(std::string_view name);
    // Renames a file inside the folder, replacing a file of the new name; false (logged) on failure.
    bool rename(std::string_view from, std::string_view to);

    // Moves whatever stands at the name (file, folder, link) to the first of NAME.bad, NAME.bad.1,
    // NAME.bad.2 ... that is free, so an older damaged copy is never replaced. Returns the name it now
    // has; none when it could not be moved, with the reason in `whyNot` (the caller says so).
    std::optional<std::string> moveAside(std::string_view name, std::string* whyNot = nullptr);

    // Replaces the files with the texts so that a crash at any moment leaves all of them old or all of
    // them new: the texts go first into the journal (kJournalName), then each file is replaced, then
    // the journal is removed. A journal found at start-up is completed by recoverJournal(). When a
    // step fails, the journal stays: later writes of its files keep it current and it is completed as
    // soon as the folder lets it. Returns false (logged) when any file is not yet in place.
    using NamedText = std::pair<std::string_view, std::string_view>;
    bool writeTogether(const std::vector<NamedText>& files);
    // Completes a group change that a crash cut short: the journal's files are written from it and the
    // journal is removed. A damaged journal is moved aside and nothing is redone. Returns the names of
    // the files the journal held (empty when there was none). Until the journal is completed, read()
    // gives a journaled file's text from it.
    std::vector<std::string> recoverJournal();
    // True while a group change is not completed on disk.
    bool journalOutstanding() const { return !journal_.empty(); }

    // Called just before each change on disk that a crash could cut short: a write's rename over its
    // target (with the temporary file, complete and on disk), a remove or a rename (with the file it
    // changes). Returning false stops the change there, exactly as a crash at that moment would: a
    // write's temporary file stays behind and the target is untouched. Lets tests prove the changes
    // are atomic, and kill a sequence of them after any step.
    using BeforeReplace = std::function<bool(const std::filesystem::path& file)>;
    void setBeforeReplace(BeforeReplace hook) { beforeReplace_ = std::move(hook); }
    // Where a write of the named file puts its text before the rename.
    std::filesystem::path tempPathFor(std::string_view name) const;

    // Raised after every file written into the folder: its file name and the whole text written. The
    // journal is the folder's own and is not announced.
    Signal<const std::string&, const std::string&> fileWritten;

  private:
    std::optional<std::filesystem::path> resolve(std::string_view name, std::string_view action) const;
    bool allowed(const std::filesystem::path& file) const { return !beforeReplace_ || beforeReplace_(file); }
    // write() without the journal's bookkeeping.
    bool replace(std::string_view name, std::string_view text, bool announce);
    bool removeFile(std::string_view name);
    bool writeJournal();
    // Takes the file out of the outstanding journal (rewritten first): the caller changes it directly.
    bool dropFromJournal(std::string_view name);
    // Writes the journal's files that are not in place yet, then removes the journal.
    bool completeJournal();

    std::filesystem::path path_;
    BeforeReplace beforeReplace_;
    std::string target_, temp_;  // write()'s paths, kept for their capacity
    // The group change not yet completed on disk: each file's text, in writing order.
    struct JournalEntry {
        std::string name;
        std::string text;
        bool inPlace = false;
    };
    std::vector<JournalEntry> journal_;
};

}  // namespace engine
