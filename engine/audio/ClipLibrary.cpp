/*
 * Turns a clip name into a shared clip, reading a WAV file on the first request and answering
 * later ones from a map. A bad name or a failed read is stored as a silent clip with a failure
 * mark, so callers get a clip either way. Clips made in code enter the same map and are found
 * before a file is looked for.
 */
#include "engine/audio/ClipLibrary.hpp"

#include "engine/audio/WavReader.hpp"
#include "engine/core/Log.hpp"

namespace engine {

ClipLibrary::ClipLibrary() = default;

ClipLibrary::ClipLibrary(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

void ClipLibrary::setContentDir(std::filesystem::path contentDir) {
    contentDir_ = std::move(contentDir);
    // Clips put in by add() go too; whoever still holds a clip's shared pointer keeps it.
    clips_.clear();
}

std::filesystem::path ClipLibrary::pathOf(std::string_view name) const {
    return contentDir_ / "audio" / (std::string(name) + ".wav");
}

bool ClipLibrary::isValidName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-' || c == '.';
        if (!plain) return false;
    }
    return true;
}

std::shared_ptr<const AudioClip> ClipLibrary::get(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.clip;
    Entry entry;
    if (!isValidName(name)) {
        Log::error(formatText("Audio clip name '{0}' is not a plain file name; it plays as silence", {name}));
    } else if (WavReader::Result read = WavReader::readFile(pathOf(name), std::string(name))) {
        entry.clip = std::move(read.clip);
    } else {
        Log::error(formatText("Audio clip '{0}' plays as silence: {1}", {name, read.error}));
    }
    // Stored below like a loaded clip, so a file that appears later goes unnoticed until the entry
    // is cleared or replaced.
    if (!entry.clip) {
        entry.clip = AudioClip::silent(std::string(name));
        entry.failed = true;
    }
    return clips_.emplace(std::string(name), std::move(entry)).first->second.clip;
}

bool ClipLibrary::failed(std::string_view name) const {
    auto it = clips_.find(name);
    return it != clips_.end() && it->second.failed;
}

void ClipLibrary::add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    // Copied first, because clip is moved from in the call below.
    const std::string name = clip->name();
    clips_.insert_or_assign(name, Entry{std::move(clip), false});
}

}  // namespace engine
