#pragma once

#include "OrvaneSDK/Scripts/OV_Singleton.hpp"

namespace OrvaneSDK {

// The collapsible banner at the bottom of the screen.
class AdMobBanner : public OV_Singleton<AdMobBanner> {
  public:
    // Allows loads from now on (the mediation start-up calls it).
    void SetLoad();
    // Reloads the banner in its large (collapsible) form; with needCheck it skips the reload while
    // the screen manager is on a protected screen.
    void ReloadBanner(bool needCheck);
    // Collapses an expanded banner (by loading it again in its small form).
    void CheckMrecShow();
};

}  // namespace OrvaneSDK
