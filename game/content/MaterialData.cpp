/*
 * Builds an engine material from its text record, replacing unreadable colours with magenta.
 */
#include "content/MaterialData.hpp"

#include "content/ColorText.hpp"

namespace {

const glm::vec4 kBadColor(1.0f, 0.0f, 1.0f, 1.0f);

}  // namespace

engine::Material MaterialData::MakeMaterial() const {
    engine::Transparency mode = engine::Transparency::Opaque;
    // An unrecognised word matches neither test and leaves the material opaque.
    if (transparency == "transparent") mode = engine::Transparency::Transparent;
    if (transparency == "glass") mode = engine::Transparency::Glass;
    const glm::vec4 main = ParseColor(color).value_or(kBadColor);
    engine::Material m = mode == engine::Transparency::Glass ? engine::Material::glass(name, main)
                                                             : engine::Material(name, main, mode);
    // Empty text sets nothing, while text that is present but unreadable becomes kBadColor.
    if (!emission.empty())
        m.setColor(engine::Material::kEmissionColor, ParseColor(emission).value_or(kBadColor));
    if (!rimColor.empty()) m.setColor(engine::Material::kRimColor, ParseColor(rimColor).value_or(kBadColor));
    // Zero or a negative power leaves the material's own value in place.
    if (rimPower > 0) m.setFloat(engine::Material::kRimPower, rimPower);
    return m;
}
