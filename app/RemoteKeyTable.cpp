/*
 * Copies the rows of the game's remote-config asset into the sandbox's own key form and hands them
 * over in a single call. Both kinds of run call it before they load the boot scene, so the table
 * is in place when the game starts.
 */
#include "app/RemoteKeyTable.hpp"

#include <vector>

#include "OrvaneSDK/Scripts/OV_RemoteConfig.hpp"
#include "engine/Engine.hpp"
#include "engine/services/SandboxRemoteConfig.hpp"
#include "engine/services/Services.hpp"
#include "scenes/ContentLibrary.hpp"

namespace glasswalk {

void RemoteKeyTable::serve(engine::Engine& engine, ContentLibrary& content) {
    auto* sandbox = dynamic_cast<engine::SandboxRemoteConfig*>(&engine.services().remoteConfig());
    if (!sandbox) return;
    const auto table = content.Load<OrvaneSDK::OV_RemoteConfig>("RemoteConfig/RemoteConfigData");
    if (!table) return;
    using Type = OrvaneSDK::RemoteConfigData::DATA_TYPE;
    using KeyType = engine::SandboxRemoteConfig::KeyType;
    std::vector<engine::SandboxRemoteConfig::ServedKey> keys;
    // A row that is neither a number nor a boolean is served as text, so a type added to the asset
    // later would also land there.
    for (const OrvaneSDK::RemoteConfigData& row : table->Data())
        keys.push_back({row.VariableName,
                        row.Type == Type::NUMBER    ? KeyType::Number
                        : row.Type == Type::BOOLEAN ? KeyType::Boolean
                                                    : KeyType::Text,
                        row.DefaultValue});
    sandbox->serveTable(keys);
}

}  // namespace glasswalk
