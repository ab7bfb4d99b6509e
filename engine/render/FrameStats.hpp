#pragma once

#include <cstddef>

namespace engine {

// What a frame would draw, counted by kind. One item is one draw of a mesh, limb, panel, disc,
// UI element or particle system; a backend may need more than one GL call for some (a glass
// panel's hole, for instance).
struct FrameStats {
    std::size_t cameras = 0;
    std::size_t meshItems = 0;
    std::size_t limbItems = 0;
    std::size_t panelItems = 0;
    std::size_t shadowItems = 0;
    // Filled by the UI and particle code through RenderModel::countingScreenItems.
    std::size_t uiItems = 0;
    std::size_t particleItems = 0;
    // Left out because they were outside the camera's view.
    std::size_t culled = 0;

    std::size_t drawItems() const {
        return meshItems + limbItems + panelItems + shadowItems + uiItems + particleItems;
    }
    FrameStats& operator+=(const FrameStats& o) {
        cameras += o.cameras;
        meshItems += o.meshItems;
        limbItems += o.limbItems;
        panelItems += o.panelItems;
        shadowItems += o.shadowItems;
        uiItems += o.uiItems;
        particleItems += o.particleItems;
        culled += o.culled;
        return *this;
    }
};

}  // namespace engine
