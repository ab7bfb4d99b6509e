/*
 * Matches pause holds to what is on screen at the moment of the call, asking the engine and the
 * game manager afresh. HoldShowing takes a hold for each named source in effect, or Other when
 * there is none; ReleaseGone drops Other and the named sources no longer in effect.
 */
#include "Scripts/System/PauseHolds.hpp"

#include "Scripts/System/GameManager.hpp"
#include "engine/Engine.hpp"
#include "engine/core/SceneObject.hpp"

namespace {

constexpr PauseHolds::Source kNamedSources[] = {PauseHolds::Source::Settings, PauseHolds::Source::NoInternet,
                                                PauseHolds::Source::Focus};

}  // namespace

bool PauseHolds::Showing(const engine::Engine& engine, Source source) {
    switch (source) {
        case Source::Settings:
            return engine.findByName(kSettingPanelName) != nullptr;
        // A missing manager or dialog counts as not showing, so ReleaseGone lets this hold go.
        case Source::NoInternet: {
            const GameManager* game = GameManager::instance.get();
            return game && game->internetCheck && game->internetCheck->activeInHierarchy();
        }
        case Source::Focus:
            return !engine.focused();
        case Source::Other:
            break;
    }
    return false;
}

void PauseHolds::HoldShowing(const engine::Engine& engine) {
    bool named = false;
    for (Source source : kNamedSources)
        if (Showing(engine, source)) {
            Hold(source);
            named = true;
        }
    if (!named) Hold(Source::Other);
}

void PauseHolds::ReleaseGone(const engine::Engine& engine) {
    Release(Source::Other);
    for (Source source : kNamedSources)
        if (!Showing(engine, source)) Release(source);
}
