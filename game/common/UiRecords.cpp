/*
 * Switches panels and fills bars, tracing only real changes, so repeated calls leave no records.
 */
#include "common/UiRecords.hpp"

#include "engine/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Trace.hpp"
#include "engine/ui/Image.hpp"

void SetPanelActive(engine::SceneObject& panel, bool active) {
    if (panel.activeSelf() == active) return;
    panel.setActive(active);
    panel.engine().trace().record("panel", "name", panel.name(), "active", active);
}

void SetBarFill(engine::Image& bar, float fill) {
    const float before = bar.fillAmount();
    bar.setFillAmount(fill);
    // Compares the fill read back from the image, not the requested one, so the record holds what
    // was kept.
    if (bar.fillAmount() != before)
        bar.engine().trace().record("bar", "name", bar.object().name(), "fill", bar.fillAmount());
}
