#pragma once

#include <optional>
#include <string_view>

#include <glm/glm.hpp>

// Colours in content files are written "#rrggbb" or "#rrggbbaa" (hex digits, either case).
std::optional<glm::vec4> ParseColor(std::string_view text);
