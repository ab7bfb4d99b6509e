#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "checker/Findings.hpp"

// Checks of the small values many content files hold: vectors of a fixed length and colours.
class ValueCheck {
  public:
    // Whether `v` holds exactly `n` finite numbers.
    static bool IsVec(const std::vector<float>& v, std::size_t n);
    // Reports a vector that is not `n` finite numbers; an `optional` one may also be empty.
    static void Vec(Findings& out, std::string_view file, const std::string& field,
                    const std::vector<float>& v, std::size_t n, bool optional = false);
    // Reports a text that is not #rrggbb or #rrggbbaa; an `optional` one may also be empty.
    static void Color(Findings& out, std::string_view file, const std::string& field, const std::string& text,
                      bool optional = false);
};
