#include "engine/io/DataFolder.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/io/JsonRecord.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string errnoText(int code) {
    return std::error_code(code, std::generic_category()).message();
}

// The journal's form on disk: the files of the group in writing order, each with its whole text.
struct JournalFile {
    std::string name;
    std::string text;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("name", &JournalFile::name), jsonField("text", &JournalFile::text)};
    }
};
struct Journal {
    std::vector<JournalFile> files;
    static constexpr auto jsonFields() { return std::tuple{jsonField("files", &Journal::files)}; }
};

// Makes a fresh file for the text and forces it to disk; returns the reason on failure. A stale entry
// at the name (a dead run's temporary, or a link planted there) is removed first, without following
// it, and the file is created exclusively: the text can only land in a new file inside the folder.
std::optional<std::string> writeSynced(const std::string& file, std::string_view text) {
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
        // unlink() refuses a folder; an empty one left at the temporary's name can go.
        if ((errno != EISDIR && errno != EPERM) || ::rmdir(file.c_str()) != 0)
            return "cannot clear " + fs::path(file).filename().string() + ": " + errnoText(errno);
    }
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot create " + fs::path(file).filename().string() + ": " + errnoText(errno);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            return "cannot write: " + errnoText(code);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        return "cannot flush to disk: " + errnoText(code);
    }
    if (::close(fd) != 0) return "cannot close: " + errnoText(errno);
    return std::nullopt;
}

// A rename that fails with EEXIST rather than replace what is at the target. Where the system has no
// such rename (the browser's file system) or the file system refuses it, the caller's check that the
// name is free has to do: nothing else writes into the data folder.
int renameNoReplace(const char* source, const char* target) {
#ifdef RENAME_NOREPLACE
    const int done = ::renameat2(AT_FDCWD, source, AT_FDCWD, target, RENAME_NOREPLACE);
    if (done == 0 || (errno != EINVAL && errno != ENOSYS)) return done;
#endif
    return ::rename(source, target);
}

// Makes the rename itself durable; a folder that cannot be synced only loses durability, not data.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

}  // namespace

DataFolder::DataFolder(fs::path path) : path_(std::move(path)) {
    if (!path_.empty()) return;
    path_ = defaultPath();
    if (path_.empty()) {
        path_ = "glasswalk";
        Log::warning("Neither XDG_DATA_HOME nor HOME is set; the data folder is ./glasswalk");
    }
}

fs::path DataFolder::defaultPath(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is ignored, as an unset or empty one is, and HOME decides instead.
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / "glasswalk";
    if (home && *home) return fs::path(home) / ".local" / "share" / "glasswalk";
    return {};
}

fs::path DataFolder::defaultPath() {
    return defaultPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

bool DataFolder::isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 4 keeps the NUL in the set; without it the view would end before that
    // character. A NUL in a name would cut the path short at the system calls.
    return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

std::optional<fs::path> DataFolder::resolve(std::string_view name, std::string_view action) const {
    if (isPlainName(name)) return path_ / fs::path(name);
    Log::error(formatText("Cannot {0} '{1}': not a plain file name inside the data folder", {action, name}));
    return std::nullopt;
}

// Must build the same name as temp_ in write(): "save.json" gives ".save.json.tmp".
fs::path DataFolder::tempPathFor(std::string_view name) const {
    // Appended piece by piece: "." + string + ".tmp" trips a false -Wrestrict in g++ 12 at -O3.
    std::string file = ".";
    file.append(name).append(".tmp");
    return path_ / file;
}

// ---------------------------------------------------------------- reading

DataFolder::ReadResult DataFolder::readEntry(std::string_view name) const {
    ReadResult result;
    const auto file = resolve(name, "read");
    if (!file) return result;
    for (const auto& [journaled, text, done] : journal_)
        if (journaled == name) {
            result.status = ReadResult::Status::Read;
            result.text = text;
            return result;
        }
    auto hostile = [&](std::string why) {
        result.status = ReadResult::Status::Hostile;
        result.problem = std::move(why);
        return result;
    };
    struct stat info {};
    if (::lstat(file->c_str(), &info) != 0) {
        if (errno == ENOENT) return result;
        return hostile("cannot be looked at: " + errnoText(errno));
    }
    if (!S_ISREG(info.st_mode)) return hostile(std::string("it is ") + kindOf(info.st_mode));
    // No link is followed and a pipe swapped in since the look cannot block the game.
    const int fd = ::open(file->c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return result;
        return hostile("cannot be opened: " + errnoText(errno));
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return hostile("it is not a regular file");
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            return hostile("cannot be read: " + errnoText(code));
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    result.status = ReadResult::Status::Read;
    result.text = std::move(text);
    return result;
}

std::optional<std::string> DataFolder::read(std::string_view name) const {
    ReadResult entry = readEntry(name);
    if (entry.status == ReadResult::Status::Read) return std::move(entry.text);
    if (entry.status == ReadResult::Status::Hostile)
        Log::error(formatText("Cannot read {0}: {1}", {(path_ / std::string(name)).string(), entry.problem}));
    return std::nullopt;
}

bool DataFolder::exists(std::string_view name) const {
    const auto file = resolve(name, "look for");
    if (!file) return false;
    for (const auto& entry : journal_)
        if (entry.name == name) return true;
    struct stat info {};
    return ::lstat(file->c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// ---------------------------------------------------------------- writing

bool DataFolder::replace(std::string_view name, std::string_view text, bool announce) {
    // The paths go into buffers kept between writes: a save per coin credit allocates nothing.
    const std::string& folder = path_.native();
    const bool separator = !folder.empty() && folder.back() != '/';
    target_.assign(folder).append(separator ? "/" : "").append(name);
    temp_.assign(folder).append(separator ? "/" : "").append(".").append(name).append(".tmp");
    auto fail = [&](const std::string& why) {
        Log::error(formatText("Cannot write {0}: {1}", {target_, why}));
        return false;
    };
    std::error_code ec;
    // The folder is made on first need: a write into a folder that is there costs no lookup.
    if (::access(folder.c_str(), F_OK) != 0) {
        fs::create_directories(path_, ec);
        if (ec) return fail("cannot create the data folder: " + ec.message());
    }

    if (auto why = writeSynced(temp_, text)) {
        ::unlink(temp_.c_str());
        return fail(*why);
    }
    // The hook's path is made only when a hook is set: a save per coin credit allocates nothing.
    if (beforeReplace_ && !allowed(fs::path(temp_))) return fail("interrupted before replacing the old file");
    // rename() replaces whatever is at the target, a link included, and never writes through it.
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        const int code = errno;
        ::unlink(temp_.c_str());
        return fail("cannot replace the old file: " + errnoText(code));
    }
    syncFolder(folder);
    if (announce && !fileWritten.empty()) fileWritten.raise(std::string(name), std::string(text));
    return true;
}

bool DataFolder::write(std::string_view name, std::string_view text) {
    if (!isPlainName(name)) return resolve(name, "write").has_value();  // logs it
    if (journal_.empty()) return replace(name, text, true);
    // A group change is not complete on disk: the journal must hold this text before the file does,
    // or completing the journal later would bring the older text back.
    auto it =
        std::find_if(journal_.begin(), journal_.end(), [&](const JournalEntry& e) { return e.name == name; });
    if (it != journal_.end()) {
        const JournalEntry before = *it;
        it->text.assign(text);
        it->inPlace = false;
        if (!writeJournal()) {
            *it = before;
            return false;
        }
    }
    const bool written = replace(name, text, true);
    if (written && it != journal_.end()) it->inPlace = true;
    completeJournal();
    return written;
}

bool DataFolder::writeJournal() {
    Journal journal;
    for (const JournalEntry& e : journal_)
        journal.files.push_back({e.name, e.text});
    std::string text;
    try {
        appendJson(text, journal);
    } catch (const JsonError& e) {
        Log::error(formatText("Cannot write {0}: {1}", {kJournalName, e.what()}));
        return false;
    }
    return replace(kJournalName, text, false);
}

bool DataFolder::completeJournal() {
    for (JournalEntry& e : journal_) {
        if (e.inPlace) continue;
        if (!replace(e.name, e.text, true)) return false;
        e.inPlace = true;
    }
    if (!removeFile(kJournalName)) return false;
    journal_.clear();
    return true;
}

bool DataFolder::dropFromJournal(std::string_view name) {
    auto it =
        std::find_if(journal_.begin(), journal_.end(), [&](const JournalEntry& e) { return e.name == name; });
    if (it == journal_.end()) return true;
    const std::vector<JournalEntry> before = journal_;
    journal_.erase(it);
    if (journal_.empty() ? removeFile(kJournalName) : writeJournal()) {
        completeJournal();
        return true;
    }
    journal_ = before;
    return false;
}

bool DataFolder::writeTogether(const std::vector<NamedText>& files) {
    for (const auto& [name, text] : files) {
        if (!resolve(name, "write")) return false;
        if (name == kJournalName) {
            Log::error(formatText("Cannot write {0}: the name is the folder's own", {name}));
            return false;
        }
    }
    if (files.size() == 1 && journal_.empty()) return write(files.front().first, files.front().second);
    const std::vector<JournalEntry> before = journal_;
    for (const auto& file : files) {
        const auto& name = file.first;
        auto it = std::find_if(journal_.begin(), journal_.end(),
                               [&](const JournalEntry& e) { return e.name == name; });
        if (it == journal_.end())
            it = journal_.insert(journal_.end(), JournalEntry{std::string(name), {}, false});
        it->text.assign(file.second);
        it->inPlace = false;
    }
    if (!writeJournal()) {
        journal_ = before;  // nothing changed on disk
        return false;
    }
    completeJournal();
    for (const auto& [name, text] : files)
        for (const JournalEntry& e : journal_)
            if (e.name == name && !e.inPlace) return false;
    return true;
}

std::vector<std::string> DataFolder::recoverJournal() {
    std::vector<std::string> names;
    if (!journal_.empty()) {
        for (const JournalEntry& e : journal_)
            names.push_back(e.name);
        completeJournal();
        return names;
    }
    const ReadResult entry = readEntry(kJournalName);
    if (entry.status == ReadResult::Status::Missing) return names;
    std::string problem = entry.problem;
    Journal journal;
    if (entry.status == ReadResult::Status::Read) {
        try {
            journal = fromJson<Journal>(entry.text);
            for (const JournalFile& f : journal.files)
                if (!isPlainName(f.name) || f.name == kJournalName) problem = "it names '" + f.name + "'";
        } catch (const JsonError& e) {
            problem = e.what();
        }
    }
    if (!problem.empty()) {
        std::string whyNot;
        const auto aside = moveAside(kJournalName, &whyNot);
        Log::warning(formatText("{0} is damaged ({1}); {2}, nothing in it redone",
                                {kJournalName, problem,
                                 aside ? "kept as " + *aside : "could not be moved aside (" + whyNot + ")"}));
        return names;
    }
    for (const JournalFile& f : journal.files) {
        // A folder, link or pipe where a file is to go would block the redo: it is kept aside first.
        struct stat info {};
        const fs::path at = path_ / f.name;
        if (::lstat(at.c_str(), &info) != 0 || S_ISREG(info.st_mode)) continue;
        std::string whyNot;
        const auto aside = moveAside(f.name, &whyNot);
        Log::warning(formatText("{0} is {1}, in the way of completing a change; {2}",
                                {f.name, kindOf(info.st_mode),
                                 aside ? "kept as " + *aside : "could not be moved aside (" + whyNot + ")"}));
    }
    for (JournalFile& f : journal.files) {
        names.push_back(f.name);
        journal_.push_back({std::move(f.name), std::move(f.text), false});
    }
    std::string list;
    for (const std::string& n : names)
        list.append(list.empty() ? "" : ", ").append(n);
    Log::info(formatText("Completing a change cut short: {0}", {list}));
    completeJournal();
    return names;
}

// ---------------------------------------------------------------- removing and renaming

bool DataFolder::removeFile(std::string_view name) {
    const fs::path file = path_ / fs::path(name);
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) return errno == ENOENT;
    if (!allowed(file)) {
        Log::error(formatText("Cannot remove {0}: interrupted", {file.string()}));
        return false;
    }
    if (::unlink(file.c_str()) != 0) {
        Log::error(formatText("Cannot remove {0}: {1}", {file.string(), errnoText(errno)}));
        return false;
    }
    syncFolder(path_.native());
    return true;
}

bool DataFolder::remove(std::string_view name) {
    const auto file = resolve(name, "remove");
    if (!file) return false;
    if (!dropFromJournal(name)) return false;
    struct stat info {};
    if (::lstat(file->c_str(), &info) != 0) {
        if (errno == ENOENT) return false;
        Log::error(formatText("Cannot remove {0}: {1}", {file->string(), errnoText(errno)}));
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        Log::error(formatText("Cannot remove {0}: it is a folder, not a file", {file->string()}));
        return false;
    }
    return removeFile(name);
}

bool DataFolder::rename(std::string_view from, std::string_view to) {
    const auto source = resolve(from, "rename");
    const auto target = resolve(to, "rename to");
    if (!source || !target) return false;
    if (!dropFromJournal(from) || !dropFromJournal(to)) return false;
    int code = 0;
    if (!allowed(*source))
        code = EINTR;
    else if (::rename(source->c_str(), target->c_str()) != 0)
        code = errno;
    if (code != 0) {
        Log::error(formatText("Cannot rename {0} to {1}: {2}",
                              {source->string(), to, code == EINTR ? "interrupted" : errnoText(code)}));
        return false;
    }
    syncFolder(path_);
    return true;
}

std::optional<std::string> DataFolder::moveAside(std::string_view name, std::string* whyNot) {
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (whyNot) *whyNot = std::move(why);
        return std::nullopt;
    };
    if (!isPlainName(name)) return fail("not a plain file name inside the data folder");
    if (!dropFromJournal(name)) return fail("the journal cannot be updated");
    const fs::path source = path_ / fs::path(name);
    std::string aside = std::string(name) + ".bad";
    const std::size_t base = aside.size();
    // The first free name; RENAME_NOREPLACE makes sure a name taken meanwhile is not replaced either.
    for (unsigned n = 1; n != 0; ++n) {
        const fs::path target = path_ / aside;
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 && errno == ENOENT) {
            if (!allowed(source)) return fail("interrupted");
            if (renameNoReplace(source.c_str(), target.c_str()) == 0) {
                syncFolder(path_);
                return aside;
            }
            if (errno != EEXIST) return fail(errnoText(errno));
        }
        aside.resize(base);
        aside.append(".").append(std::to_string(n));
    }
    return fail("every name for it is taken");
}

}  // namespace engine
