/*
 * Sets the listed graphics' drawing opposite to the panel's active flag, writing only on a change;
 * without a panel they are drawn.
 */
#include "Scripts/UI/HiddenUnderPanel.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Graphic.hpp"

void HiddenUnderPanel::onAfterFrame() {
    const engine::SceneObject* over = panel.get();
    const bool hide = over && over->activeSelf();
    for (const auto& g : graphics)
        if (engine::Graphic* graphic = g.get(); graphic && graphic->enabled() == hide)
            graphic->setEnabled(!hide);
}
