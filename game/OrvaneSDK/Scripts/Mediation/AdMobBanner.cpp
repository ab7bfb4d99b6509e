#include "OrvaneSDK/Scripts/Mediation/AdMobBanner.hpp"

namespace OrvaneSDK {

void AdMobBanner::CheckMrecShow() {}

}  // namespace OrvaneSDK
