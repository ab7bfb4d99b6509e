#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/services/SandboxViews.hpp"

namespace engine {

class Engine;
class SceneObject;

// The sandboxes' views as UI objects: a canvas above every other ("SandboxViews"), kept across scene
// loads, made on the first panel. A full-screen panel covers the whole canvas with a graphic that
// catches the pointer, so nothing of the game below can be pressed; buttons and banner boxes are
// real UI buttons, so the player clicks them in the window and `tap` presses them headless. A box in
// the middle of the view (the medium rectangle) is drawn growing in a moment after it opens; what the
// sandboxes record of it does not wait.
// It sits above engine/services and engine/ui, which may not see each other.
class SandboxViewCanvas final : public SandboxViews {
  public:
    static constexpr std::string_view kRootName = "SandboxViews";
    static constexpr int kSortOrder = 32000;

    explicit SandboxViewCanvas(Engine& engine) : engine_(engine) {}

    Id open(Panel panel) override;
    void setDetail(Id id, std::string detail) override;
    void showButton(Id id, std::size_t index, bool shown) override;
    void resize(Id id, float width, float height) override;
    void setShown(Id id, bool shown) override;
    void close(Id id) override;
    bool owns(const SceneObject& object) const override;

  private:
    struct Opened {
        Id id;
        Place place;
        Handle<SceneObject> panel;
        Handle<SceneObject> detail;
        std::vector<Handle<SceneObject>> buttons;
    };

    SceneObject& root();
    Opened* find(Id id);

    Engine& engine_;
    Handle<SceneObject> root_;
    std::vector<Opened> opened_;
    Id next_ = 1;
};

}  // namespace engine
