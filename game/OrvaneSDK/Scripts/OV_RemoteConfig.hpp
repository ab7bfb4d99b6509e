#pragma once

#include <tuple>
#include <vector>

#include "OrvaneSDK/Scripts/RemoteConfigData.hpp"
#include "engine/io/JsonRecord.hpp"

namespace OrvaneSDK {

// The key table shipped at "RemoteConfig/RemoteConfigData"; never changed at run time.
class OV_RemoteConfig {
  public:
    const std::vector<RemoteConfigData>& Data() const { return _data; }

    static constexpr auto jsonFields() {
        return std::tuple{engine::jsonField("_data", &OV_RemoteConfig::_data)};
    }

  private:
    std::vector<RemoteConfigData> _data;
};

}  // namespace OrvaneSDK
