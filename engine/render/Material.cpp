/*
 * Stores a material's main colour on its own and its other properties in name-value lists that are
 * searched linearly. Setting a colour, a number or the transparency raises the revision even if
 * the value is the same, while renaming leaves it alone.
 */
#include "engine/render/Material.hpp"

#include <algorithm>

namespace engine {

namespace {

// Gives end() when the name is absent. V deduces to a const vector in the const getters, so one
// template serves reading and writing.
template <typename V>
auto findNamed(V& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == name; });
}

}  // namespace

Material::Material(std::string name, const glm::vec4& color, Transparency transparency)
    : name_(std::move(name)), color_(color), transparency_(transparency) {}

Material Material::glass(std::string name, const glm::vec4& tint) {
    Material m(std::move(name), tint, Transparency::Glass);
    // Both set calls raise the revision, so a new glass material starts at 2 rather than 0.
    m.setColor(kRimColor, glm::vec4(1.0f));
    m.setFloat(kRimPower, 3.0f);
    return m;
}

void Material::setColor(const glm::vec4& color) {
    color_ = color;
    ++revision_;
}

void Material::setColor(std::string_view property, const glm::vec4& color) {
    // The main colour never enters colors_, so code that walks colors() must read color()
    // separately.
    if (property == kColor) {
        setColor(color);
        return;
    }
    if (auto it = findNamed(colors_, property); it != colors_.end()) {
        it->second = color;
    } else {
        colors_.emplace_back(std::string(property), color);
    }
    ++revision_;
}

glm::vec4 Material::getColor(std::string_view property) const {
    if (property == kColor) return color_;
    auto it = findNamed(colors_, property);
    return it != colors_.end() ? it->second : glm::vec4(0.0f);
}

bool Material::hasColor(std::string_view property) const {
    return property == kColor || findNamed(colors_, property) != colors_.end();
}

void Material::setFloat(std::string_view property, float value) {
    if (auto it = findNamed(floats_, property); it != floats_.end()) {
        it->second = value;
    } else {
        floats_.emplace_back(std::string(property), value);
    }
    ++revision_;
}

// A 0 may be stored or stand for a missing property; hasFloat() tells them apart.
float Material::getFloat(std::string_view property) const {
    auto it = findNamed(floats_, property);
    return it != floats_.end() ? it->second : 0.0f;
}

bool Material::hasFloat(std::string_view property) const {
    return findNamed(floats_, property) != floats_.end();
}

void Material::setTransparency(Transparency transparency) {
    transparency_ = transparency;
    ++revision_;
}

}  // namespace engine
