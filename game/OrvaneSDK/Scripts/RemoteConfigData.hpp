#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "common/EnumText.hpp"
#include "engine/io/JsonRecord.hpp"

namespace OrvaneSDK {

// One row of the remote-configuration key table: the key, how its values are stored, and the
// default used until a fetch has stored one.
struct RemoteConfigData {
    enum class DATA_TYPE : std::int32_t {
        NUMBER = 0,
        BOOLEAN = 1,
        STRING = 2,
    };

    // Used unchanged as the remote-config key and as the preferences key.
    std::string VariableName;
    DATA_TYPE Type = DATA_TYPE::NUMBER;
    // NUMBER: a decimal 32-bit integer; BOOLEAN: "true" in any case means true; STRING: any text.
    std::string DefaultValue;

    static constexpr auto jsonFields() {
        return std::tuple{engine::jsonField("VariableName", &RemoteConfigData::VariableName),
                          engine::jsonField("Type", &RemoteConfigData::Type),
                          engine::jsonField("DefaultValue", &RemoteConfigData::DefaultValue)};
    }
};

}  // namespace OrvaneSDK

template <>
struct EnumTexts<OrvaneSDK::RemoteConfigData::DATA_TYPE> {
    static constexpr std::string_view name = "DATA_TYPE";
    static constexpr std::array<std::string_view, 3> texts{"NUMBER", "BOOLEAN", "STRING"};
};
