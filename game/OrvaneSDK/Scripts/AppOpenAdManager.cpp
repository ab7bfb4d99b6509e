#include "OrvaneSDK/Scripts/AppOpenAdManager.hpp"

// The ad network start and the app-open ad itself come with the ad network's formats.
void AppOpenAdManager::Init(bool) {}
