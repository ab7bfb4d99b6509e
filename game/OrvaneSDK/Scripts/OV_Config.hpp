/*
 * Gathers the string keys that the rest of the layer passes to the preferences store, remote
 * config and the attribution service, so that writer and reader of a key share one spelling.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace OrvaneSDK {

// The layer's constants: remote-config keys, attribution event names, preference keys, versions.
class OV_Config {
  public:
    static constexpr std::string_view VERSION_NAME = "1.1.10";
    static constexpr std::int32_t VERSION_CODE = 10;
    static constexpr std::string_view EXTERNAL_DEPENDENCY_VERSION = "1.2.175";
    static constexpr std::string_view RELEASE_DATE = "17:00 09/08/2024 GMT+7";

    static constexpr std::string_view FIREBASE_ADS_INTER_TIME = "Ads_Interval";
    static constexpr std::string_view FIREBASE_RESUME_ADS = "Ads_Resume";
    // Reserved for a rating prompt; nothing reads them.
    static constexpr std::string_view FIREBASE_RATING_POPUP = "rating_popup";
    static constexpr std::string_view FIREBASE_RATING_LOCATION = "rating_location";

    static constexpr std::string_view AF_INTER_ELIGIBLE = "af_inters_ad_eligible";
    static constexpr std::string_view AF_INTER_API_CALLED = "af_inters_api_called";
    static constexpr std::string_view AF_INTER_DISPLAYED = "af_inters_displayed";
    // For rewarded ads, eligible is sent on each request after initialization, even if no ad is
    // ready; api_called when an ad becomes available; displayed when it opens.
    static constexpr std::string_view AF_REWARD_ELIGIBLE = "af_rewarded_ad_eligible";
    static constexpr std::string_view AF_REWARD_API_CALLED = "af_rewarded_api_called";
    static constexpr std::string_view AF_REWARD_DISPLAYED = "af_rewarded_ad_displayed";

    // A preferences key, not an event name: changing the text would make the stored count read as
    // 0 again.
    static constexpr std::string_view AF_INTER_DISPLAYED_TIMES = "af_inters_displayed_times";
    // Build markers; nothing reads them.
    static constexpr std::string_view OV_MEDIATION_INTERGRATED = "OV_MEDIATION_INTERGRATED";
    static constexpr std::string_view OV_MEDIATION_APS_INTERGRATED = "OV_MEDIATION_APS_INTERGRATED";
    // Unlike the two markers above, this is read, as a preferences key in OV_Data.
    static constexpr std::string_view MEDIATION_ENABLE_AD = "mediation_enable_ad";
};

}  // namespace OrvaneSDK
