#pragma once

#include "OrvaneSDK/Scripts/Singleton.hpp"

// Shows at most one app-open ad per process, only while the loading screen is up, and starts the
// ad network SDK (which the medium rectangle and the native ads need).
class AppOpenAdManager : public Singleton<AppOpenAdManager> {
  public:
    // Starts the ad network and what depends on it; with isLoadAOA it also loads and shows an
    // app-open ad over the loading screen. Called only by the app-open decision.
    void Init(bool isLoadAOA);
};
