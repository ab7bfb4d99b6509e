#include "OrvaneSDK/Scripts/Mediation/MediationManager.hpp"

namespace OrvaneSDK {

// Until the start-up gate calls Init (which the ads layer adds next), the mediation has not
// started: every request is dropped without a callback, as the contract says for that state.
namespace {
struct MediationStatics {
    bool IsShowingAds = false;
    bool IsInit = false;
    bool IsSkipResumeAds = false;
};
}  // namespace

bool MediationManager::IsShowingAds(engine::Engine& engine) {
    return engine.state<MediationStatics>().IsShowingAds;
}
bool MediationManager::IsInit(engine::Engine& engine) {
    return engine.state<MediationStatics>().IsInit;
}
bool& MediationManager::IsSkipResumeAds(engine::Engine& engine) {
    return engine.state<MediationStatics>().IsSkipResumeAds;
}

void MediationManager::Init() {}
void MediationManager::LoadMrec() {}
void MediationManager::ShowInterstitials(bool, AdCallback) {}
void MediationManager::ShowRewarded(AdCallback) {}
void MediationManager::ShowMrec(bool) {}
void MediationManager::HideMrec() {}
void MediationManager::ResumeMrec() {}

}  // namespace OrvaneSDK
