/*
 * Turns scenery data into objects under a given root. Colours are parsed first into a palette of
 * shared materials, then the ground, the runway and the repeated props take their materials from
 * it by name. Faulty data does not stop a build: bad colours show as magenta and excessive counts
 * are cut. A template delays all this until it is run, loading the data then and adding the look
 * component from the values the build returns.
 */
#include "scenes/SceneryBuilder.hpp"

#include <algorithm>
#include <map>
#include <memory>

#include "content/ColorText.hpp"
#include "content/ContentLibrary.hpp"
#include "content/VectorData.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "scenes/SceneryLook.hpp"

namespace {

using Palette = std::map<std::string, std::shared_ptr<engine::Material>, std::less<>>;

// Opaque magenta stands in for colour text that can't be parsed, so that a mistake in the data is
// easy to spot on screen.
const glm::vec4 kBadColor(1.0f, 0.0f, 1.0f, 1.0f);

Palette MakePalette(const SceneryData& data) {
    Palette palette;
    for (const SceneryData::PaletteColor& c : data.palette) {
        auto m = std::make_shared<engine::Material>(data.name + "/" + c.name,
                                                    ParseColor(c.color).value_or(kBadColor));
        // Emission is optional: with no text the material keeps its default emission.
        if (!c.emission.empty())
            m->setColor(engine::Material::kEmissionColor, ParseColor(c.emission).value_or(kBadColor));
        // If two entries share a name, the first one stays, because emplace does not overwrite.
        palette.emplace(c.name, std::move(m));
    }
    return palette;
}

std::shared_ptr<engine::Material> ColorOf(Palette& palette, const std::string& name) {
    if (auto it = palette.find(name); it != palette.end()) return it->second;
    engine::Log::error(engine::formatText("Scenery colour {0} is not in the palette; drawn magenta", {name}));
    auto m = std::make_shared<engine::Material>(name, kBadColor);
    palette.emplace(name, m);
    return m;
}

// Unit primitives scaled to a size: boxes by their edges, round shapes by diameter, height, diameter.
void AddPart(engine::SceneObject& parent, const SceneryData::Part& part, Palette& palette, bool mirrored) {
    // A shape name that matches none of the cases below stays a box.
    engine::PrimitiveType type = engine::PrimitiveType::Box;
    glm::vec3 scale = ToVec3(part.size, glm::vec3(1.0f));
    if (part.shape == "cylinder" || part.shape == "capsule") {
        type = part.shape == "cylinder" ? engine::PrimitiveType::Cylinder : engine::PrimitiveType::Capsule;
        // A part 3 units high gets a y scale of 1.5, which on a shape 2 high gives 3 again.
        scale.y *= 0.5f;  // the unit shapes stand 2 high
    } else if (part.shape == "sphere") {
        type = engine::PrimitiveType::Sphere;
    }
    glm::vec3 offset = ToVec3(part.offset);
    glm::vec3 rotation = ToVec3(part.rotation);
    if (mirrored) {
        // Reflected through the runway's middle: x flips, and so do turns about y and z.
        offset.x = -offset.x;
        // A turn about x is left alone because the reflection does not change it; a part turned 30
        // degrees about y on one side is turned -30 on the other.
        rotation.y = -rotation.y;
        rotation.z = -rotation.z;
    }
    engine::SceneObject& o = parent.createChild(part.shape);
    o.transform().setLocalPosition(offset);
    o.transform().setLocalEulerAngles(rotation);
    o.transform().setLocalScale(scale);
    o.addComponent<engine::MeshRenderer>(engine::Primitives::shared(type), ColorOf(palette, part.color));
}

}  // namespace

BuiltScenery SceneryBuilder::Build(engine::SceneObject& root, const SceneryData& data) {
    BuiltScenery built;
    built.root = root;
    built.sky = ParseColor(data.sky).value_or(kBadColor);
    built.ambient = glm::vec3(ParseColor(data.ambient).value_or(kBadColor));
    built.light = glm::vec3(ParseColor(data.light).value_or(kBadColor));
    // Outline and rim are optional: when their text is empty, the defaults of BuiltScenery stay in
    // place.
    if (!data.outline.empty()) built.outline = glm::vec3(ParseColor(data.outline).value_or(kBadColor));
    if (!data.rim.empty()) built.rim = ParseColor(data.rim).value_or(kBadColor);

    Palette palette = MakePalette(data);
    // The ground and runway start a little behind the camera and reach `length` ahead.
    const float back = 12.0f;
    // Ahead is towards negative z. With a length of 100 the span is 112 and the centre lies at 12
    // - 56 = -44, so the strip runs from z 12 to z -100.
    const float span = data.length + back;
    engine::SceneObject& ground = root.createChild("Ground");
    ground.transform().setLocalPosition({0.0f, -0.02f, back - 0.5f * span});
    // The plane is scaled by a tenth of the span, unlike the runway's box, which takes the span
    // itself; both must cover the same stretch.
    ground.transform().setLocalScale({6.0f, 1.0f, span / 10.0f});
    ground.addComponent<engine::MeshRenderer>(engine::Primitives::shared(engine::PrimitiveType::Plane),
                                              ColorOf(palette, data.ground));
    engine::SceneObject& runway = root.createChild("Runway");
    // The box is 0.02 thick and centred at -0.01, so its top is exactly at height 0. The ground
    // lies 0.02 lower, which keeps the two surfaces from flickering through each other.
    runway.transform().setLocalPosition({0.0f, -0.01f, back - 0.5f * span});
    runway.transform().setLocalScale({data.runwayWidth, 0.02f, span});
    runway.addComponent<engine::MeshRenderer>(engine::Primitives::shared(engine::PrimitiveType::Box),
                                              ColorOf(palette, data.runway));

    engine::SceneObject& props = root.createChild("Props");
    for (const SceneryData::Prop& prop : data.props) {
        const glm::vec3 start = ToVec3(prop.start);
        const glm::vec3 step = ToVec3(prop.step);
        // A negative count becomes 0 and builds nothing; one above the limit is cut to it. Either
        // way the change is logged.
        const std::int32_t count = std::clamp(prop.count, 0, SceneryData::Prop::kMaxCopies);
        if (count != prop.count)
            engine::Log::error(engine::formatText(
                "Scenery {0}: prop {1} asks for {2} copies; {3} are built",
                {data.name, prop.name, std::to_string(prop.count), std::to_string(count)}));
        for (std::int32_t i = 0; i < count; ++i) {
            // Copies are evenly spaced from the start: a start z of -10 and a step of -20 give
            // -10, -30 and -50.
            const glm::vec3 at = start + step * static_cast<float>(i);
            for (int side = 0; side < (prop.mirror ? 2 : 1); ++side) {
                engine::SceneObject& copy = props.createChild(prop.name + "_" + std::to_string(i + 1));
                // The mirrored copy flips its own position here, and its parts flip their offsets
                // in AddPart; both are needed for a true reflection. The two copies share one
                // name.
                copy.transform().setLocalPosition(side == 0 ? at : glm::vec3(-at.x, at.y, at.z));
                for (const SceneryData::Part& part : prop.parts)
                    AddPart(copy, part, palette, side == 1);
            }
        }
    }
    return built;
}

engine::Template SceneryBuilder::MakeTemplate(std::string sceneryPath) const {
    ContentLibrary& library = library_;
    // The template is named after the last part of the path. Without a slash, npos + 1 wraps to 0
    // and the whole path is used. This has to come before the path is moved into the lambda.
    std::string name = sceneryPath.substr(sceneryPath.find_last_of('/') + 1);
    return engine::Template{
        std::move(name), [&library, path = std::move(sceneryPath)](engine::SceneObject& root) {
            const auto data = library.Load<SceneryData>(path);
            if (!data) {
                engine::Log::error(engine::formatText("Scenery {0} is missing", {path}));
                return;
            }
            const BuiltScenery built = Build(root, *data);
            root.addComponent<SceneryLook>(built.sky, built.ambient, built.light, built.outline, built.rim);
        }};
}
