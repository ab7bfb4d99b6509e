#include "Scripts/UI/ScreenOpening.hpp"

#include <utility>

#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"
#include "engine/Engine.hpp"

std::function<void(bool)> ScreenOpening::Bind(engine::Component& screen,
                                              std::function<void(bool)> handler) const {
    // The opening lives inside its screen, so it is read only once the handle says the screen is there.
    return [life = engine::Handle<engine::Component>(screen), opening = this, serial = serial_,
            handler = std::move(handler)](bool result) {
        const engine::Component* live = life.get();
        if (!live || !live->live() || opening->serial_ != serial || !opening->open_) return;
        handler(result);
    };
}

void ScreenOpening::ShowRewarded(engine::Component& screen, std::function<void(bool)> handler) const {
    if (auto* mediation = OrvaneSDK::MediationManager::Instance(screen.engine()))
        mediation->ShowRewarded(Bind(screen, std::move(handler)));
}
