#pragma once

#include <algorithm>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Signal.hpp"
#include "engine/render/FrameStats.hpp"
#include "engine/render/LimbPose.hpp"
#include "engine/render/RenderFrame.hpp"
#include "engine/render/RenderSettings.hpp"

namespace engine {

class World;
class Camera;
class Light;

// What there is to draw: every live drawable component, listed by type. Components enlist
// themselves in onEnabled and leave in onDisabled, so collecting a frame never walks the scene.
// The render components of this folder (Camera, Light, MeshRenderer, SkinnedRenderer,
// GlassPanel, BlobShadow) do so; any other drawable type (UI canvases, particle effects) can use
// the same lists (enlist/delist/listed<T>) and add its counts to a frame through
// countingScreenItems. A subclass of those components that overrides onEnabled or onDisabled
// calls the base version, or it is never drawn. Main thread only.
class RenderModel {
  public:
    explicit RenderModel(World& world);
    RenderModel(const RenderModel&) = delete;
    RenderModel& operator=(const RenderModel&) = delete;

    RenderSettings& settings() { return settings_; }
    const RenderSettings& settings() const { return settings_; }

    // Live components of type T, in the order they were enabled.
    template <typename T>
    void enlist(T& item) {
        auto& items = list<T>();
        if (std::find(items.begin(), items.end(), &item) == items.end()) items.push_back(&item);
    }
    template <typename T>
    void delist(T& item) {
        auto it = lists_.find(std::type_index(typeid(T)));
        if (it != lists_.end()) std::erase(static_cast<List<T>&>(*it->second).items, &item);
    }
    template <typename T>
    const std::vector<T*>& listed() const {
        static const std::vector<T*> none;
        auto it = lists_.find(std::type_index(typeid(T)));
        return it == lists_.end() ? none : static_cast<const List<T>&>(*it->second).items;
    }

    // The camera of the first active object tagged "MainCamera"; see Camera::main.
    Camera* mainCamera();
    // Live cameras in drawing order (increasing depth, then enabling order). A buffer kept between
    // frames: valid until the next call.
    const std::vector<Camera*>& camerasInDrawOrder() const;
    // The first live light, or nullptr.
    Light* mainLight() const;

    // Fills `out` with what `camera` sees (see RenderFrame for the order).
    void collect(const Camera& camera, RenderFrame& out) const;
    // Collects every camera's view into `scratch` in turn and returns the sum of their counts,
    // with the screen items counted once. For statistics and benchmarks.
    FrameStats measure(RenderFrame& scratch);

    // Raised once per measured frame, after the 3D views: screen-space drawables (UI canvases,
    // screen particles) add their draw items to the stats.
    Signal<FrameStats&> countingScreenItems;

  private:
    struct ListBase {
        virtual ~ListBase() = default;
    };
    template <typename T>
    struct List final : ListBase {
        std::vector<T*> items;
    };
    template <typename T>
    std::vector<T*>& list() {
        auto& slot = lists_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<List<T>>();
        return static_cast<List<T>&>(*slot).items;
    }

    World& world_;
    RenderSettings settings_;
    std::unordered_map<std::type_index, std::unique_ptr<ListBase>> lists_;
    Handle<Camera> mainCamera_;
    mutable std::vector<LimbPose> poses_;       // scratch of collect(), kept to avoid allocating per frame
    mutable std::vector<Camera*> cameraOrder_;  // camerasInDrawOrder()'s, for the same reason
    // The outline's look, remade only when the settings' colour changes.
    mutable std::shared_ptr<Material> outline_;
};

}  // namespace engine
