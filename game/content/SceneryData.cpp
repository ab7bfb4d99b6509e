/*
 * Finds the first palette entry with exactly the given name, else null.
 */
#include "content/SceneryData.hpp"

const SceneryData::PaletteColor* SceneryData::FindColor(std::string_view colorName) const {
    for (const PaletteColor& c : palette)
        if (c.name == colorName) return &c;
    return nullptr;
}
