#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// How a material blends with what is behind it.
enum class Transparency {
    Opaque,
    // Blended with its colour's alpha.
    Transparent,
    // See-through and tinted by the colour (alpha is the opacity), with a bright rim at grazing
    // angles coloured by "_RimColor" and sharpened by "_RimPower".
    Glass,
};

// Surface look: a main colour, named colour and number properties ("_EmissionColor", "_RimColor",
// "_RimPower" ...) and a transparency mode. Renderers share one material through
// std::shared_ptr; MeshRenderer::material() gives a renderer its own copy to change.
class Material {
  public:
    static constexpr std::string_view kColor = "_Color";  // another name for the main colour
    static constexpr std::string_view kEmissionColor = "_EmissionColor";
    static constexpr std::string_view kRimColor = "_RimColor";
    static constexpr std::string_view kRimPower = "_RimPower";

    explicit Material(std::string name = "Material", const glm::vec4& color = glm::vec4(1.0f),
                      Transparency transparency = Transparency::Opaque);
    // A glass look: `tint` (its alpha is the opacity), a white rim.
    static Material glass(std::string name, const glm::vec4& tint);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    const glm::vec4& color() const { return color_; }
    void setColor(const glm::vec4& color);

    // Named colours. "_Color" is the main colour. A colour never set reads as (0, 0, 0, 0).
    void setColor(std::string_view property, const glm::vec4& color);
    glm::vec4 getColor(std::string_view property) const;
    bool hasColor(std::string_view property) const;
    const std::vector<std::pair<std::string, glm::vec4>>& colors() const { return colors_; }

    // Named numbers; one never set reads as 0.
    void setFloat(std::string_view property, float value);
    float getFloat(std::string_view property) const;
    bool hasFloat(std::string_view property) const;
    const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }

    Transparency transparency() const { return transparency_; }
    void setTransparency(Transparency transparency);
    bool blended() const { return transparency_ != Transparency::Opaque; }

    // Grows on every change, so a renderer can tell when to refresh what it uploaded.
    std::uint64_t revision() const { return revision_; }

  private:
    std::string name_;
    glm::vec4 color_;
    Transparency transparency_;
    std::vector<std::pair<std::string, glm::vec4>> colors_;
    std::vector<std::pair<std::string, float>> floats_;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
