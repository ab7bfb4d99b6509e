#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/io/JsonRecord.hpp"

// How every track is drawn and what its colliders measure (content/TrackLook.json).
struct TrackLookData {
    float panelWidth = 3.2f;
    float panelHeight = 2.6f;
    float panelThickness = 0.06f;
    // Walking walls: the doorway around the x the target value maps to.
    float openingWidth = 0.8f;
    float openingHeight = 2.05f;
    // Posing walls: how much wider than the limbs the pose is cut.
    float silhouetteMargin = 0.05f;
    float frameThickness = 0.08f;
    // The fit sign above a wall's frame (a tick or a cross), its height in units.
    float signSize = 0.9f;
    float wallColliderDepth = 0.3f;
    std::string glassMaterial;
    std::string frameMaterial;
    std::string woodMaterial;
    std::string coinMaterial;
    float coinRadius = 0.22f;
    float coinThickness = 0.06f;
    std::vector<float> coinCollider;  // box size [x, y, z]
    // The pass marker stands this far beyond its wall, so the wall has met the character first.
    float markerOffset = 1.0f;
    std::vector<float> markerSize;  // [width, height, depth]

    static constexpr auto jsonFields() {
        return std::tuple{engine::jsonField("panelWidth", &TrackLookData::panelWidth),
                          engine::jsonField("panelHeight", &TrackLookData::panelHeight),
                          engine::jsonField("panelThickness", &TrackLookData::panelThickness),
                          engine::jsonField("openingWidth", &TrackLookData::openingWidth),
                          engine::jsonField("openingHeight", &TrackLookData::openingHeight),
                          engine::jsonField("silhouetteMargin", &TrackLookData::silhouetteMargin),
                          engine::jsonField("frameThickness", &TrackLookData::frameThickness),
                          engine::jsonField("signSize", &TrackLookData::signSize),
                          engine::jsonField("wallColliderDepth", &TrackLookData::wallColliderDepth),
                          engine::jsonField("glassMaterial", &TrackLookData::glassMaterial),
                          engine::jsonField("frameMaterial", &TrackLookData::frameMaterial),
                          engine::jsonField("woodMaterial", &TrackLookData::woodMaterial),
                          engine::jsonField("coinMaterial", &TrackLookData::coinMaterial),
                          engine::jsonField("coinRadius", &TrackLookData::coinRadius),
                          engine::jsonField("coinThickness", &TrackLookData::coinThickness),
                          engine::jsonField("coinCollider", &TrackLookData::coinCollider),
                          engine::jsonField("markerOffset", &TrackLookData::markerOffset),
                          engine::jsonField("markerSize", &TrackLookData::markerSize)};
    }
};
