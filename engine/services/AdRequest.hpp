#pragma once

#include <map>
#include <string>

namespace engine {

// One ad request, with the network's extras (for example "collapsible" = "bottom").
struct AdRequest {
    std::map<std::string, std::string> extras;
};

}  // namespace engine
