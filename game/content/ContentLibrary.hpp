#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Scripts/DataAssets/AnimationName.hpp"
#include "Scripts/DataAssets/UserSO.hpp"
#include "engine/anim/TimelineAsset.hpp"
#include "engine/io/Resources.hpp"
#include "engine/render/Material.hpp"

// The game's content as the scene builders use it: data assets through engine::Resources, plus
// the two kinds of asset that are not plain records, materials and timelines, each loaded once
// and shared by reference. Templates made by the builders keep a reference to the library, so it
// must outlive them.
class ContentLibrary {
  public:
    // The content folder beside the executable; the program passes the one its engine reads.
    ContentLibrary();
    explicit ContentLibrary(std::filesystem::path root);

    engine::Resources& Resources() { return resources_; }
    const std::filesystem::path& Root() const { return resources_.root(); }

    // A data asset; null when missing or damaged (a damaged one is logged).
    template <engine::JsonRecord T>
    std::shared_ptr<const T> Load(std::string_view path) {
        return resources_.load<T>(path);
    }

    // The material at a path, one object for every user. A missing or damaged material is logged
    // once and drawn magenta, so it shows on screen instead of stopping the game.
    std::shared_ptr<engine::Material> Material(std::string_view path);
    // A timeline asset; null (and one log line) when missing or damaged.
    std::shared_ptr<const engine::TimelineAsset> Timeline(std::string_view path);
    // The timeline of an animation through the user asset's table (first matching entry).
    std::shared_ptr<const engine::TimelineAsset> AnimationTimeline(const UserSO& user, AnimationName name);

  private:
    engine::Resources resources_;
    std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> materials_;
    std::map<std::string, std::shared_ptr<const engine::TimelineAsset>, std::less<>> timelines_;
};
