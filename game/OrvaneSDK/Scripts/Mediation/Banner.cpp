/*
 * Requests the mediation banner and retries until a load succeeds. InitializeBannerAds registers
 * the service's events and asks for the first load; a failure comes back through OnLoadFailed,
 * which starts a timed routine that loads again, and a success resets the attempt count. Clicks
 * raise the skip flag held by MediationManager, whose ResumeAds reads it later.
 */
#include "OrvaneSDK/Scripts/Mediation/Banner.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"
#include "OrvaneSDK/Scripts/OV_Utils.hpp"
#include "Scripts/System/Extensions.hpp"
#include "engine/Engine.hpp"
#include "engine/services/Services.hpp"

namespace OrvaneSDK {

void Banner::InitializeBannerAds() {
    engine::MediationService::BannerEvents events;
    const engine::Handle<Banner> self(this);
    events.loaded = [self] {
        if (self) self->_retryAttempt = 0;
    };
    events.loadFailed = [self](const engine::AdError&) {
        if (self) self->OnLoadFailed();
    };
    // Coming back from what the banner opened is no return to the app.
    auto skipResume = [self] {
        if (self) MediationManager::IsSkipResumeAds(self->engine()) = true;
    };
    events.clicked = skipResume;
    events.leftApplication = skipResume;
    events.screenPresented = [] { OV_Utils::Log("Banner screen presented"); };
    events.screenDismissed = [] { OV_Utils::Log("Banner screen dismissed"); };
    // The handlers go in before the first load is requested, so its outcome cannot arrive unheard.
    engine().services().mediation().setBannerEvents(std::move(events));
    OV_Utils::Log("Initialize BannerAds");
    _isInit = true;
    LoadBanner();
}

void Banner::LoadBanner() {
    auto position = engine::MediationService::BannerPosition::Bottom;
    if (MediationManager* manager = MediationManager::Instance(engine()))
        position = manager->BANNER_POSITION();
    engine().services().mediation().loadBanner(engine::MediationService::BannerSize::Smart, true, position);
}

void Banner::ShowBanner(bool isEnable) {
    if (!_isInit) return;
    if (isEnable)
        engine().services().mediation().displayBanner();
    else
        engine().services().mediation().hideBanner();
}

engine::Routine Banner::ReloadAfter(float seconds) {
    co_await engine::WaitSeconds{seconds};
    LoadBanner();
}

void Banner::OnLoadFailed() {
    _retryAttempt = Extensions::AddClamped(_retryAttempt, 1, 0, std::numeric_limits<std::int32_t>::max());
    stopRoutine(_reload);
    // The first failure waits 1 << 1 = 2 seconds, the third 8, the sixth and later ones 64; the
    // cap also keeps the shift within an int. Stopping the previous routine first leaves one
    // pending reload at most.
    _reload = startRoutine(ReloadAfter(static_cast<float>(1 << std::min(6, _retryAttempt))));
}

}  // namespace OrvaneSDK
