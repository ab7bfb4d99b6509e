#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/io/JsonRecord.hpp"
#include "engine/ui/ParticleEffect.hpp"

// A particle effect's settings as written in content/effects/<name>.json; the members are those of
// engine::ParticleEffect::Settings, with colours as "#rrggbbaa" and the shape and space as words.
struct ParticleData {
    // The particle store is reserved up front, so a damaged count must not reach it.
    static constexpr std::int32_t kMaxParticles = 10000;

    std::string name;
    std::int32_t maxParticles = 100;
    std::int32_t burstCount = 0;
    float emissionRate = 0;
    float duration = 1;
    bool looping = false;
    float lifetime = 1;
    float startSpeedMin = 1;
    float startSpeedMax = 1;
    float startSize = 1;
    std::string colorStart;
    std::string colorEnd;
    std::vector<float> gravity;  // [x, y, z]
    std::string shape;           // "point", "cone", "box" or "circle"
    float coneAngle = 25;
    float radius = 1;
    std::vector<float> boxSize;  // [x, y, z]
    std::string space;           // "local" or "world"
    std::string look;            // "soft" (the default) or "coin"

    static constexpr auto jsonFields() {
        return std::tuple{engine::jsonField("name", &ParticleData::name),
                          engine::jsonField("maxParticles", &ParticleData::maxParticles),
                          engine::jsonField("burstCount", &ParticleData::burstCount),
                          engine::jsonField("emissionRate", &ParticleData::emissionRate),
                          engine::jsonField("duration", &ParticleData::duration),
                          engine::jsonField("looping", &ParticleData::looping),
                          engine::jsonField("lifetime", &ParticleData::lifetime),
                          engine::jsonField("startSpeedMin", &ParticleData::startSpeedMin),
                          engine::jsonField("startSpeedMax", &ParticleData::startSpeedMax),
                          engine::jsonField("startSize", &ParticleData::startSize),
                          engine::jsonField("colorStart", &ParticleData::colorStart),
                          engine::jsonField("colorEnd", &ParticleData::colorEnd),
                          engine::jsonField("gravity", &ParticleData::gravity),
                          engine::jsonField("shape", &ParticleData::shape),
                          engine::jsonField("coneAngle", &ParticleData::coneAngle),
                          engine::jsonField("radius", &ParticleData::radius),
                          engine::jsonField("boxSize", &ParticleData::boxSize),
                          engine::jsonField("space", &ParticleData::space),
                          engine::jsonField("look", &ParticleData::look)};
    }

    engine::ParticleEffect::Settings ToSettings() const;
};
