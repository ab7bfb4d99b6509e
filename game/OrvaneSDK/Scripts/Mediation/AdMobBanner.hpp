#pragma once

#include "OrvaneSDK/Scripts/OV_Singleton.hpp"

namespace OrvaneSDK {

// The collapsible banner at the bottom of the screen. So far only the call the HUD makes exists:
// the ad network and its sandbox are not built yet, so no banner view is ever loaded or expanded,
// and loading, reloading and the banner's events arrive with them.
class AdMobBanner : public OV_Singleton<AdMobBanner> {
  public:
    // Collapses an expanded banner (by loading it again in its small form). Does nothing yet: without
    // the ad network there is no banner view that could be expanded.
    void CheckMrecShow();
};

}  // namespace OrvaneSDK
