#include "OrvaneSDK/Scripts/Mediation/AdMobBanner.hpp"

namespace OrvaneSDK {

// Loads are allowed only once the mediation start-up has completed (which the ads layer adds next),
// so until then a reload or a collapse has no banner view to act on.
void AdMobBanner::SetLoad() {}
void AdMobBanner::ReloadBanner(bool) {}
void AdMobBanner::CheckMrecShow() {}

}  // namespace OrvaneSDK
