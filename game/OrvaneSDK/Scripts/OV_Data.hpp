#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace OrvaneSDK {

// Typed reads of remote-config values: the value a fetch stored in the preferences store, else the
// key table's default. Nothing is cached, so a read after a fetch sees the fetched value. A key
// missing from the table (or any read before the analytics manager has its table) logs one warning
// and gives 0, false or none.
class OV_Data {
  public:
    // A default that is not a decimal 32-bit integer reads as 0, with a warning.
    static std::int32_t GetIntData(engine::Engine& engine, std::string_view key);
    // True exactly when the stored int (else the default as 1 or 0) is 1.
    static bool GetBoolData(engine::Engine& engine, std::string_view key);
    static std::optional<std::string> GetStringData(engine::Engine& engine, std::string_view key);

    // Interstitials opened over the app's lifetime.
    static std::int32_t AFInterDisplayedTime(engine::Engine& engine);
    static void SetAFInterDisplayedTime(engine::Engine& engine, std::int32_t value);
    static bool MediationEnableAd(engine::Engine& engine);
    static void SetMediationEnableAd(engine::Engine& engine, bool value);
};

}  // namespace OrvaneSDK
