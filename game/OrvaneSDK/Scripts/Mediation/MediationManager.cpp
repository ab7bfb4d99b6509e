/*
 * Starts the mediation service once and passes the game's ad requests on to the sibling components
 * that handle each format. Init registers the listeners, configures and starts the service, then
 * sets up the interstitial and rewarded ads; the banner follows when the service reports that it
 * has started. Paid impressions go to attribution at once and to analytics when that is ready,
 * waiting in a queue until then. The flags for an ad on show and for skipping a return are shared
 * with the ad components and decide what regaining focus does.
 */
#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"

#include <utility>

#include "OrvaneSDK/Scripts/FirebaseManager.hpp"
#include "OrvaneSDK/Scripts/Mediation/AdMobBanner.hpp"
#include "OrvaneSDK/Scripts/Mediation/Banner.hpp"
#include "OrvaneSDK/Scripts/Mediation/Interstitials.hpp"
#include "OrvaneSDK/Scripts/Mediation/Mrec.hpp"
#include "OrvaneSDK/Scripts/Mediation/Rewarded.hpp"
#include "OrvaneSDK/Scripts/OV_Config.hpp"
#include "OrvaneSDK/Scripts/OV_Data.hpp"
#include "OrvaneSDK/Scripts/OV_Utils.hpp"
#include "engine/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/device/Device.hpp"
#include "engine/services/AttributionService.hpp"
#include "engine/services/Services.hpp"

namespace OrvaneSDK {

// Until the start-up gate calls Init, the mediation has not started: every request is dropped
// without a callback.
namespace {
// Kept by the engine and not by the manager, so the flags can be read when there is no manager
// instance. The state-change callback is a single function: assigning a new one replaces the
// previous listener.
struct MediationStatics {
    bool IsShowingAds = false;
    bool IsInitialize = false;
    bool IsInit = false;
    bool IsSkipResumeAds = false;
    std::function<void(bool)> onAdsStateChange;
};
MediationStatics& State(engine::Engine& engine) {
    return engine.state<MediationStatics>();
}
}  // namespace

bool MediationManager::IsShowingAds(engine::Engine& engine) {
    return State(engine).IsShowingAds;
}
bool MediationManager::IsInitialize(engine::Engine& engine) {
    return State(engine).IsInitialize;
}
bool MediationManager::IsInit(engine::Engine& engine) {
    return State(engine).IsInit;
}
bool& MediationManager::IsSkipResumeAds(engine::Engine& engine) {
    return State(engine).IsSkipResumeAds;
}
std::function<void(bool)>& MediationManager::onAdsStateChange(engine::Engine& engine) {
    return State(engine).onAdsStateChange;
}

const std::string& MediationManager::MREC_ID() const {
    return engine().device().platform() == engine::Platform::IPhone ? MREC_IOS_ID : MREC_ANDROID_ID;
}

void MediationManager::onCreate() {
    // The formats are looked up on this same object. A missing component leaves its handle empty,
    // and requests for that format are then dropped, callback included.
    _interAd = object().getComponent<Interstitials>();
    _rewardAd = object().getComponent<Rewarded>();
    _bannerAd = object().getComponent<Banner>();
    _mrecAd = object().getComponent<Mrec>();
    // Only a root object is kept here; a manager placed under a parent is left to that parent's
    // lifetime.
    if (object().parent() == nullptr) engine().keepAcrossScenes(object());
}

void MediationManager::onDestroy() {
    // Zero means Init never subscribed on this instance, so there is nothing to remove.
    if (_firebaseSubscription != 0)
        FirebaseManager::onFirebaseInitSuccess(engine()).remove(_firebaseSubscription);
    OV_Singleton<MediationManager>::onDestroy();
}

void MediationManager::Init() {
    engine::Engine& e = engine();
    MediationStatics& s = State(e);
    if (s.IsInit) return;  // once per process
    s.IsInit = true;

    const engine::Handle<MediationManager> self(this);
    // The signal is raised once. If it went out before this point, nothing is lost: LogImpression
    // checks readiness itself and sends directly, so the queue is needed only while analytics is
    // still starting.
    _firebaseSubscription = FirebaseManager::onFirebaseInitSuccess(e).add([self] {
        if (self) self->OnFirebaseInitSuccess();
    });
    engine::MediationService& mediation = e.services().mediation();
    // Registered before the start, so the first paid impression already finds its listener.
    mediation.setImpressionListener([self](const engine::MediationService::ImpressionData& data) {
        if (self) self->OnImpressionData(data);
    });

    OV_Utils::Log("Initialize Mediation");
    mediation.validateIntegration();
    // Passed whatever the consent flow produced.
    mediation.setConsent(true);
    mediation.setMetaData("do_not_sell", "false");
    mediation.setMetaData("is_child_directed", "false");
    mediation.setPartnerPrivacy({true, "v1.0.0", true});
    mediation.start(APP_KEY, [self] {
        if (self) self->OnSdkInitializationCompleted();
    });
    mediation.setNetworkStateTracking(true);
    // Interstitial and rewarded ads are set up without waiting for the start to complete, unlike
    // the banner, which waits for OnSdkInitializationCompleted.
    if (_interAd) _interAd->InitializeInterstitialAds();
    if (_rewardAd) _rewardAd->InitializeRewardedAds();

    FirebaseManager* firebase = OV_Singleton<FirebaseManager>::Instance(e);
    // Step 0 reports that the mediation has started, one of the two conditions of the app-open
    // decision. It is skipped when that decision has already been taken.
    if (firebase != nullptr && !firebase->isCheckAOA) firebase->CheckAOARemoteConfig(0);
}

void MediationManager::OnSdkInitializationCompleted() {
    OV_Utils::Log("Init Mediation Completed");
    engine::Engine& e = engine();
    // The flags are read once, when the service reports its start. With "hien_qc" off no banner is
    // started; with it on, "show_collap_ad" chooses between the mediation banner (off) and
    // permission for the collapsible one to load (on), so the two are not both started here.
    if (!OV_Data::GetBoolData(e, "hien_qc")) return;
    if (!OV_Data::GetBoolData(e, "show_collap_ad")) {
        if (_bannerAd) _bannerAd->InitializeBannerAds();
    } else if (AdMobBanner* banner = AdMobBanner::Instance(e)) {
        banner->SetLoad();
    }
}

void MediationManager::ShowInterstitials(bool isResume, AdCallback callBack) {
    if (_interAd) _interAd->ShowInterstitial(isResume, std::move(callBack));
}

void MediationManager::ShowRewarded(AdCallback callBack) {
    if (_rewardAd) _rewardAd->ShowRewarded(std::move(callBack));
}

void MediationManager::ShowBanner(bool isEnable) {
    if (_bannerAd) _bannerAd->ShowBanner(isEnable);
}

void MediationManager::ShowMrec(bool isEnable) {
    // The "hien_qc" check covers both directions: while it is off, a call with false does nothing
    // either. HideMrec has no such check and hides regardless.
    if (OV_Data::GetBoolData(engine(), "hien_qc") && _mrecAd) _mrecAd->ShowMrec(isEnable, true);
}

void MediationManager::HideMrec() {
    if (_mrecAd) _mrecAd->ShowMrec(false, false);
}

void MediationManager::ResumeMrec() {
    // Sends again the state that IsShow reports, so a rectangle that was not wanted does not
    // appear.
    if (_mrecAd) _mrecAd->ShowMrec(_mrecAd->IsShow(), false);
}

void MediationManager::LoadMrec() {
    // Loading depends on "show_mrec" while ShowMrec depends on "hien_qc", so loading and then
    // showing through this class needs both flags on.
    if (OV_Data::GetBoolData(engine(), "show_mrec") && _mrecAd) _mrecAd->LoadAd(MREC_ID(), _mrectPosition);
}

bool MediationManager::GetMrecShow() {
    return _mrecAd && OV_Data::GetBoolData(engine(), "show_mrec") && _mrecAd->IsShow();
}

void MediationManager::ReloadInitBanner() {
    if (_bannerAd) _bannerAd->InitializeBannerAds();
}

void MediationManager::LoadISBanner() {
    if (_bannerAd) _bannerAd->InitializeBannerAds();
}

void MediationManager::ToggleIsShowingAds(bool isShowing) {
    MediationStatics& s = State(engine());
    if (s.IsShowingAds == isShowing) return;
    // The flag changes before the callback runs, so a listener that asks IsShowingAds gets the new
    // value. Repeated calls with the same value returned above and raise nothing.
    s.IsShowingAds = isShowing;
    if (s.onAdsStateChange) s.onAdsStateChange(isShowing);
}

void MediationManager::LogAdRevenue(std::string_view network, engine::AdRevenue::Source mediation,
                                    double revenue, std::string_view currency,
                                    const engine::AttributionValues& values) {
    const engine::AdRevenue report{std::string(network), mediation, revenue, std::string(currency), values};
    engine().services().attribution().reportAdRevenue(report);
    // to_string prints six decimals: a revenue of 0.0123 is logged as 0.012300, while the report
    // keeps the full value.
    OV_Utils::Log("Mediation ad revenue: " + report.monetizationNetwork + " " + std::to_string(revenue) +
                  " " + report.currency);
}

void MediationManager::OnImpressionData(const engine::MediationService::ImpressionData& data) {
    // An impression without a revenue value is reported nowhere; one whose value is present but 0
    // still goes to both analytics and attribution.
    if (!data.revenue) return;
    LogImpression({
        {"ad_platform", std::string(AD_PLATFORM)},
        {"ad_source", data.adNetwork},
        {"ad_unit_name", data.instanceName},
        {"ad_format", data.adUnit},
        {"currency", std::string("USD")},
        {"value", *data.revenue},
    });
    LogAdRevenue(data.adNetwork, engine::AdRevenue::Source::Mediation, *data.revenue, "USD",
                 {{"ad_unit", data.instanceId}});
}

void MediationManager::LogImpression(engine::AnalyticsParameters parameters) {
    if (FirebaseManager::IsReady(engine())) {
        engine().services().analytics().logEvent("ad_impression", parameters);
        OV_Utils::Log("Mediation ad_impression logged");
    } else {
        // The 257th waiting impression pushes out the first, so the queue stays at 256 and in
        // order. The warning is logged for the first drop only.
        if (_listTempImpressionData.size() == kMaxQueuedImpressions) {
            if (!_droppedImpression)
                OV_Utils::Log("Analytics is not ready: the oldest queued ad_impression is dropped",
                              OV_Utils::LogLevel::Warning);
            _droppedImpression = true;
            _listTempImpressionData.erase(_listTempImpressionData.begin());
        }
        _listTempImpressionData.push_back(std::move(parameters));
    }
}

void MediationManager::OnFirebaseInitSuccess() {
    // Taken out first: a list that had to wait again goes back into the queue, not into this loop.
    std::vector<engine::AnalyticsParameters> queued = std::exchange(_listTempImpressionData, {});
    for (engine::AnalyticsParameters& parameters : queued)
        LogImpression(std::move(parameters));
}

void MediationManager::onFocus(bool focused) {
    // The service hears of both losing and regaining focus, even while an ad is showing; only the
    // return handling below is conditional.
    engine().services().mediation().onApplicationPause(!focused);
    if (!focused || IsShowingAds(engine())) return;
    // One pending return at a time: a second focus within the wait is the same return.
    if (engine().routines().isRunning(_resumeRoutine)) return;
    _resumeRoutine = startRoutine(ResumeAds());
}

engine::Routine MediationManager::ResumeAds() {
    // Both flags are read after the wait, so an ad that opens or a click reported within this half
    // second still counts.
    co_await engine::WaitSeconds{0.5f};
    engine::Engine& e = engine();
    // An ad that started meantime owns the return from it: keep the skip for then.
    if (IsShowingAds(e)) co_return;
    // After a banner click has set the skip flag, the first return shows nothing and clears it,
    // and the next return may show an interstitial again. Passing true for isResume bypasses the
    // interval rule.
    if (!IsSkipResumeAds(e) && OV_Data::GetBoolData(e, OV_Config::FIREBASE_RESUME_ADS))
        ShowInterstitials(true, {});
    IsSkipResumeAds(e) = false;
}

}  // namespace OrvaneSDK
