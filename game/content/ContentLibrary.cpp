/*
 * Serves materials and timelines by path, looking in a map first and reading through resources_
 * only on a miss. The outcome of a miss is stored even when loading failed, so a bad path is
 * neither read nor logged again by later calls. Animation lookups go through the user's list and
 * end in the same timeline map.
 */
#include "content/ContentLibrary.hpp"

#include <nlohmann/json.hpp>

#include "content/MaterialData.hpp"
#include "engine/core/Log.hpp"

ContentLibrary::ContentLibrary() = default;

ContentLibrary::ContentLibrary(std::filesystem::path root) : resources_(std::move(root)) {}

std::shared_ptr<engine::Material> ContentLibrary::Material(std::string_view path) {
    if (auto it = materials_.find(path); it != materials_.end()) return it->second;
    std::shared_ptr<engine::Material> material;
    if (auto data = resources_.load<MaterialData>(path)) {
        material = std::make_shared<engine::Material>(data->MakeMaterial());
    } else {
        engine::Log::error(engine::formatText("Material {0} not found; drawn magenta", {path}));
        material = std::make_shared<engine::Material>(std::string(path), glm::vec4(1.0f, 0.0f, 1.0f, 1.0f));
    }
    materials_.emplace(std::string(path), material);
    return material;
}

std::shared_ptr<const engine::TimelineAsset> ContentLibrary::Timeline(std::string_view path) {
    if (auto it = timelines_.find(path); it != timelines_.end()) return it->second;
    std::shared_ptr<const engine::TimelineAsset> asset;
    // Needed only for the log messages below, which name the located file when there is one.
    const auto file = resources_.locate(path);
    const auto text = resources_.loadText(path);
    if (!text) {
        engine::Log::error(engine::formatText("Timeline {0} not found", {path}));
    } else {
        const std::string name = file ? file->string() : std::string(path);
        // With exceptions turned off, bad syntax gives a discarded value, which must be tested
        // before fromJson sees it.
        nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
        std::string error;
        if (json.is_discarded()) {
            engine::Log::error(engine::formatText("Timeline {0} is damaged: not JSON", {name}));
        } else if (auto parsed = engine::TimelineAsset::fromJson(json, error)) {
            asset = std::make_shared<const engine::TimelineAsset>(std::move(*parsed));
        } else {
            engine::Log::error(engine::formatText("Timeline {0} is damaged: {1}", {name, error}));
        }
    }
    timelines_.emplace(std::string(path), asset);
    return asset;
}

std::shared_ptr<const engine::TimelineAsset> ContentLibrary::AnimationTimeline(const UserSO& user,
                                                                               AnimationName name) {
    // The first matching entry decides: if its timeline is null, null is returned and later
    // entries are not tried.
    for (const AnimationAsset& entry : user.animationList)
        if (entry.aniName == name) return Timeline(entry.asset);
    engine::Log::error(engine::formatText("No animation entry for {0}", {ToText(name)}));
    return nullptr;
}
