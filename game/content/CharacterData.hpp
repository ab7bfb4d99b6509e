#pragma once

#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/io/JsonRecord.hpp"
#include "engine/render/LimbShape.hpp"

// A character model as written in content/characters/<name>.json: a bone hierarchy in its rest
// pose and limb-shape renderers over it: the body, which takes the skin's material, the hair
// (which with the body makes the silhouette the walls are cut to) and the face and skin parts,
// each in a material of its own. Every bone has exactly one body limb; its collider is the box
// around that limb. Parts are looks only: no collider or silhouette depends on them.
struct CharacterData {
    struct Bone {
        std::string name;
        std::string parent;           // empty: a child of the model root
        std::vector<float> position;  // local, [x, y, z]
        std::vector<float> rotation;  // local Euler degrees [x, y, z]

        static constexpr std::array<std::string_view, 1> kOptionalFields{"rotation"};
        static constexpr auto jsonFields() {
            return std::tuple{engine::jsonField("name", &Bone::name),
                              engine::jsonField("parent", &Bone::parent),
                              engine::jsonField("position", &Bone::position),
                              engine::jsonField("rotation", &Bone::rotation)};
        }
    };

    struct Limb {
        std::string bone;
        std::string shape;  // "capsule" or "box"
        float length = 0;
        float radius = 0;           // capsule radius; box half width and half depth
        std::vector<float> offset;  // start, in bone space
        std::vector<float> axis;    // direction, in bone space

        static constexpr std::array<std::string_view, 1> kOptionalFields{"offset"};
        static constexpr auto jsonFields() {
            return std::tuple{
                engine::jsonField("bone", &Limb::bone),     engine::jsonField("shape", &Limb::shape),
                engine::jsonField("length", &Limb::length), engine::jsonField("radius", &Limb::radius),
                engine::jsonField("offset", &Limb::offset), engine::jsonField("axis", &Limb::axis)};
        }

        engine::LimbShape ToShape() const;
    };

    struct Renderer {
        std::string name;
        std::string material;  // content path ("materials/Hair_01")
        std::vector<Limb> limbs;
        // Seen only from this side of its first limb's bone (a face's features); empty: from all.
        std::vector<float> front;

        static constexpr std::array<std::string_view, 1> kOptionalFields{"front"};
        static constexpr auto jsonFields() {
            return std::tuple{engine::jsonField("name", &Renderer::name),
                              engine::jsonField("material", &Renderer::material),
                              engine::jsonField("limbs", &Renderer::limbs),
                              engine::jsonField("front", &Renderer::front)};
        }
    };

    std::string name;
    std::vector<Bone> bones;  // parents before their children
    Renderer body;
    Renderer detail;
    std::vector<Renderer> parts;

    static constexpr std::array<std::string_view, 1> kOptionalFields{"parts"};
    static constexpr auto jsonFields() {
        return std::tuple{engine::jsonField("name", &CharacterData::name),
                          engine::jsonField("bones", &CharacterData::bones),
                          engine::jsonField("body", &CharacterData::body),
                          engine::jsonField("detail", &CharacterData::detail),
                          engine::jsonField("parts", &CharacterData::parts)};
    }
};
