#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

// What the sandboxes show on the screen: full-screen test ads and the consent form, banner and
// medium-rectangle boxes. The sandboxes decide everything (what is open, when a close button shows,
// what the countdown reads); a view only draws it and reports presses. The engine installs one that
// builds UI objects on a top canvas kept across scene loads, so scripts and the player see the same
// objects and the game needs none of its own.
//
// Contract: main thread only. A press runs its callback from the UI's pointer pass (start of frame);
// a callback never runs inside open() or any other call here. Calls on a closed id do nothing.
class SandboxViews {
  public:
    using Id = std::uint64_t;

    enum class Place { FullScreen, Top, Bottom, Center };

    struct Button {
        std::string name;  // the scene object's name, what `tap` finds
        std::string label;
        bool shown = true;
        bool corner = false;  // the top-right corner (a close button); otherwise in a row near the bottom
        std::function<void()> pressed;
    };

    struct Panel {
        std::string name;  // the scene object's name
        Place place = Place::FullScreen;
        // Canvas units of the 1080x1920 reference canvas; a width of 0 spans the canvas. Ignored full screen.
        float width = 0;
        float height = 0;
        std::string title;
        std::string detail;
        std::vector<Button> buttons;
        // A press on the panel itself (a banner's click); none: the panel catches no press.
        std::function<void()> pressed;
    };

    virtual ~SandboxViews() = default;

    virtual Id open(Panel panel) = 0;
    virtual void setDetail(Id id, std::string detail) = 0;
    virtual void showButton(Id id, std::size_t index, bool shown) = 0;
    virtual void resize(Id id, float width, float height) = 0;
    // Hidden panels keep their place and come back as they were.
    virtual void setShown(Id id, bool shown) = 0;
    virtual void close(Id id) = 0;
    // Whether the object is one of the views' own (a test ad's close button, for example).
    virtual bool owns(const SceneObject& object) const = 0;
};

}  // namespace engine
