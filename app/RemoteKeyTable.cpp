/*
 * Converts the content's remote-config rows into the sandbox's key list, which serve hands to the
 * sandbox server and problem uses to check a script's values. Both uses share the same conversion
 * in read, so a key has the same type in each.
 */
#include "app/RemoteKeyTable.hpp"

#include <algorithm>

#include "OrvaneSDK/Scripts/OV_RemoteConfig.hpp"
#include "app/Script.hpp"
#include "content/ContentLibrary.hpp"
#include "engine/Engine.hpp"
#include "engine/services/RemoteConfigValue.hpp"
#include "engine/services/Services.hpp"

namespace glasswalk {

std::optional<RemoteKeyTable> RemoteKeyTable::read(ContentLibrary& content) {
    const auto table = content.Load<OrvaneSDK::OV_RemoteConfig>("RemoteConfig/RemoteConfigData");
    if (!table) return std::nullopt;
    using Type = OrvaneSDK::RemoteConfigData::DATA_TYPE;
    using KeyType = engine::SandboxRemoteConfig::KeyType;
    Keys keys;
    // Row order is kept, because problem takes the first match. A type that is neither number nor
    // boolean is served as text.
    for (const OrvaneSDK::RemoteConfigData& row : table->Data())
        keys.push_back({row.VariableName,
                        row.Type == Type::NUMBER    ? KeyType::Number
                        : row.Type == Type::BOOLEAN ? KeyType::Boolean
                                                    : KeyType::Text,
                        row.DefaultValue});
    return RemoteKeyTable(std::move(keys));
}

void RemoteKeyTable::serve(engine::Engine& engine, ContentLibrary& content) {
    // The cast yields null for another remote-config service, which is then left untouched.
    auto* sandbox = dynamic_cast<engine::SandboxRemoteConfig*>(&engine.services().remoteConfig());
    if (!sandbox) return;
    if (const auto table = read(content)) sandbox->serveTable(table->keys_);
}

std::string RemoteKeyTable::problem(const std::string& key, const std::optional<std::string>& value) const {
    // The first row of a key is the one the game reads.
    const auto row = std::find_if(keys_.begin(), keys_.end(), [&](const auto& k) { return k.key == key; });
    if (row == keys_.end()) return "'" + key + "' is not a key of the key table";
    // Dropping a value fits a key of any type, but the key itself must exist, so this comes after
    // the lookup.
    if (!value) return {};
    using KeyType = engine::SandboxRemoteConfig::KeyType;
    // isDecimal refuses non-finite numbers, so these three spellings are admitted by name and in
    // lower case only.
    if (row->type == KeyType::Number && !Script::isDecimal(*value) && *value != "nan" && *value != "inf" &&
        *value != "-inf")
        return key + " is a number in the key table: a decimal number, nan or inf, got '" + *value + "'";
    if (row->type == KeyType::Boolean &&
        !engine::RemoteConfigValue{engine::RemoteConfigValue::Source::Remote, *value}.asBool())
        return key + " is true or false in the key table, got '" + *value + "'";
    return {};
}

}  // namespace glasswalk
