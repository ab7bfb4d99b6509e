#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/io/JsonRecord.hpp"
#include "engine/io/ResourceError.hpp"

namespace engine {

// The game's built-in content, addressed by paths relative to the content root, with '/' between
// folders: "RemoteConfig/RemoteConfigData" finds that file as given or with ".json" added. Data assets
// are parsed once and shared: loading the same asset again gives the very same object.
class Resources {
  public:
    // The root defaults to the content folder beside the executable (ContentFolder::besideExecutable).
    Resources();
    explicit Resources(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    // Changing the root forgets every cached asset (they came from the old root).
    void setRoot(std::filesystem::path root);

    // A relative path without "..", so it cannot leave the root.
    static bool isContentPath(std::string_view path);

    // The file a path names: as given if it exists, else with ".json"; none if neither (or a bad path).
    std::optional<std::filesystem::path> locate(std::string_view path) const;
    // The whole text of the file a path names; none when missing (quiet) or unreadable (logged).
    std::optional<std::string> loadText(std::string_view path) const;

    // The data asset at a path, parsed through the JSON record serializer and cached. Missing gives
    // null quietly (the caller decides whether that matters); a damaged asset gives null and logs an
    // error naming the file and the member.
    template <JsonRecord T>
    std::shared_ptr<T> load(std::string_view path);
    // As load, but a missing or damaged asset throws ResourceError: for content the game cannot run without.
    template <JsonRecord T>
    std::shared_ptr<T> require(std::string_view path);

    void clearCache() { cache_.clear(); }

  private:
    struct Found {
        std::string key;  // the file relative to the root: one cache entry per file and type
        std::string text;
    };
    // None when missing; throws ResourceError when the path is bad or the file unreadable.
    std::optional<Found> read(std::string_view path) const;
    template <JsonRecord T>
    std::shared_ptr<T> parse(const Found& found);

    std::filesystem::path root_;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> cache_;
};

template <JsonRecord T>
std::shared_ptr<T> Resources::parse(const Found& found) {
    const auto key = std::make_pair(found.key, std::type_index(typeid(T)));
    if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<T>(it->second);
    try {
        auto asset = std::make_shared<T>(fromJson<T>(found.text));
        cache_.emplace(key, asset);
        return asset;
    } catch (const JsonError& e) {
        throw ResourceError("Content file " + (root_ / found.key).string() + " is damaged: " + e.what());
    }
}

template <JsonRecord T>
std::shared_ptr<T> Resources::require(std::string_view path) {
    const auto found = read(path);
    if (!found) {
        const std::string file = (root_ / std::string(path)).string();
        throw ResourceError("Content file " + file + " not found (nor " + file + ".json)");
    }
    return parse<T>(*found);
}

template <JsonRecord T>
std::shared_ptr<T> Resources::load(std::string_view path) {
    try {
        const auto found = read(path);
        return found ? parse<T>(*found) : nullptr;
    } catch (const ResourceError& e) {
        Log::error(e.what());
        return nullptr;
    }
}

}  // namespace engine
