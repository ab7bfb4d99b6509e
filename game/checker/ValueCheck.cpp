// Vectors and colours, wherever a content file holds them.

#include "checker/ValueCheck.hpp"

#include <algorithm>
#include <cmath>

#include "content/ColorText.hpp"

// The length must match exactly and no element may be NaN or infinite; callers count on this
// before they index or convert the vector.
bool ValueCheck::IsVec(const std::vector<float>& v, std::size_t n) {
    if (v.size() != n) return false;
    return std::all_of(v.begin(), v.end(), [](float f) { return std::isfinite(f); });
}

void ValueCheck::Vec(Findings& out, std::string_view file, const std::string& field,
                     const std::vector<float>& v, std::size_t n, bool optional) {
    // Without `optional`, an empty vector goes on to IsVec and is reported.
    if (optional && v.empty()) return;
    if (!IsVec(v, n)) out.Add(file, field, "expected " + std::to_string(n) + " numbers");
}

void ValueCheck::Color(Findings& out, std::string_view file, const std::string& field,
                       const std::string& text, bool optional) {
    // An empty optional text is accepted before ParseColor sees it.
    if (optional && text.empty()) return;
    if (!ParseColor(text))
        out.Add(file, field, Findings::Quoted(text) + " is not a colour (#rrggbb or #rrggbbaa)");
}
