#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/LimbShape.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {

class Component;
class GlassPanel;

// One thing to draw in a camera's view. Plain data: what kind, where, with what.
struct DrawItem {
    enum class Kind {
        Mesh,        // `mesh` at `world`
        Limb,        // a capsule or box: `world` is the limb frame (origin at its start, +y along it,
                     // no scale), `length` and `radius` in world units
        GlassPanel,  // `panel` at `world` (the panel's object matrix); read the cut-out from `panel`
        ShadowDisc,  // a disc in the xz plane: `world` centres it and scales the unit disc to `radius`
    };

    Kind kind = Kind::Mesh;
    glm::mat4 world{1.0f};
    std::shared_ptr<const Mesh> mesh;
    // Empty only for shadow discs.
    std::shared_ptr<const Material> material;
    LimbShape::Kind limbShape = LimbShape::Kind::Capsule;
    float length = 0.0f;
    float radius = 0.0f;
    // Shadow discs: centre opacity and the share of the radius that fades out.
    float opacity = 1.0f;
    float softness = 0.0f;
    const GlassPanel* panel = nullptr;
    // The component that asked for it (MeshRenderer, SkinnedRenderer, GlassPanel, BlobShadow).
    const Component* source = nullptr;
    // Limbs of outlined renderers: drawn with the frame's character rim light as well.
    bool rimLit = false;
    // Distance in front of the camera, for sorting.
    float depth = 0.0f;
};

}  // namespace engine
