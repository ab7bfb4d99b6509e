#pragma once

#include "OrvaneSDK/Scripts/OV_Singleton.hpp"

// Owns the native-ad loaders: one per preload index, and one per view that asks with an index
// outside the preload list.
class AdmobNative : public OrvaneSDK::OV_Singleton<AdmobNative> {
  public:
    // Preloads the listed indices; called once when the ad network SDK has started.
    void Init();
};
