/*
 * Resolves a key in two steps: FindRow looks up its row in the table, then the preferences store
 * is asked for the value under the row's name, with the row's default as fallback. The last four
 * methods skip the table and use fixed preference keys with defaults given in the code.
 */
#include "OrvaneSDK/Scripts/OV_Data.hpp"

#include <charconv>
#include <stdexcept>

#include "OrvaneSDK/Scripts/FirebaseManager.hpp"
#include "OrvaneSDK/Scripts/OV_Config.hpp"
#include "OrvaneSDK/Scripts/OV_Utils.hpp"
#include "engine/Engine.hpp"
#include "engine/io/PrefsStore.hpp"

namespace OrvaneSDK {

namespace {

// A missing manager and a missing key both give null and the same warning, so callers need one
// check.
const RemoteConfigData* FindRow(engine::Engine& engine, std::string_view key) {
    const FirebaseManager* manager = OV_Singleton<FirebaseManager>::Instance(engine);
    const RemoteConfigData* row = manager ? manager->GetRemoteConfigData(key) : nullptr;
    if (!row)
        OV_Utils::Log("Fetching Remote Config Data Key " + std::string(key) + " not found!",
                      OV_Utils::LogLevel::Warning);
    return row;
}

std::int32_t ParseInt(const RemoteConfigData& row) {
    const std::string& text = row.DefaultValue;
    std::int32_t value = 0;
    // The whole text must be consumed: "-5" gives -5, but "12a" stops at the letter, "+5" fails on
    // the sign and "3000000000" overflows, so these three read as 0.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A damaged key table must not stop the game: the content checker reports it, the read gives 0.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        OV_Utils::Log("Remote config key " + row.VariableName + ": the default '" + text +
                          "' is not a decimal 32-bit integer; read as 0",
                      OV_Utils::LogLevel::Warning);
        return 0;
    }
    return value;
}

}  // namespace

std::int32_t OV_Data::GetIntData(engine::Engine& engine, std::string_view key) {
    const RemoteConfigData* row = FindRow(engine, key);
    if (!row) return 0;
    // The default is parsed before the store is asked, so a malformed one logs its warning even
    // when a stored value is returned.
    return engine.prefs().getInt(row->VariableName, ParseInt(*row));
}

bool OV_Data::GetBoolData(engine::Engine& engine, std::string_view key) {
    const RemoteConfigData* row = FindRow(engine, key);
    if (!row) return false;
    // Booleans are stored as ints: a default of "True" becomes 1 and reads true, while a stored 2
    // reads false.
    const std::int32_t fallback = OV_Utils::BoolToInt(OV_Utils::StringToBool(row->DefaultValue));
    return engine.prefs().getInt(row->VariableName, fallback) == 1;
}

std::optional<std::string> OV_Data::GetStringData(engine::Engine& engine, std::string_view key) {
    const RemoteConfigData* row = FindRow(engine, key);
    // None means the key is unknown; a known key with an empty default can still give an empty
    // string.
    if (!row) return std::nullopt;
    return engine.prefs().getString(row->VariableName, row->DefaultValue);
}

std::int32_t OV_Data::AFInterDisplayedTime(engine::Engine& engine) {
    return engine.prefs().getInt(OV_Config::AF_INTER_DISPLAYED_TIMES, 0);
}

void OV_Data::SetAFInterDisplayedTime(engine::Engine& engine, std::int32_t value) {
    engine.prefs().setInt(OV_Config::AF_INTER_DISPLAYED_TIMES, value);
}

// An absent preference counts as enabled.
bool OV_Data::MediationEnableAd(engine::Engine& engine) {
    return engine.prefs().getInt(OV_Config::MEDIATION_ENABLE_AD, 1) == 1;
}

void OV_Data::SetMediationEnableAd(engine::Engine& engine, bool value) {
    engine.prefs().setInt(OV_Config::MEDIATION_ENABLE_AD, OV_Utils::BoolToInt(value));
}

}  // namespace OrvaneSDK
