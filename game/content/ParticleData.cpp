/*
 * Converts a particle record into engine settings, limiting the counts and replacing unreadable
 * colours.
 */
#include "content/ParticleData.hpp"

#include <algorithm>

#include "content/ColorText.hpp"
#include "content/VectorData.hpp"

engine::ParticleEffect::Settings ParticleData::ToSettings() const {
    using Effect = engine::ParticleEffect;
    Effect::Settings s;
    // The lower limit of 1 also keeps the burst range below valid. With 20000 and a burst of
    // 15000, both end at 10000.
    s.maxParticles = std::clamp(maxParticles, 1, kMaxParticles);
    s.burstCount = std::clamp(burstCount, 0, s.maxParticles);
    s.emissionRate = emissionRate;
    s.duration = duration;
    s.looping = looping;
    s.lifetime = lifetime;
    s.startSpeedMin = startSpeedMin;
    s.startSpeedMax = startSpeedMax;
    s.startSize = startSize;
    s.colorStart = ParseColor(colorStart).value_or(glm::vec4(1.0f));
    // colorStart must be set first: an unreadable end colour repeats it, so the colour stays
    // constant.
    s.colorEnd = ParseColor(colorEnd).value_or(s.colorStart);
    s.gravity = ToVec3(gravity);
    // A word matching none of these keeps the default shape of Settings.
    if (shape == "point") s.shape = Effect::Shape::Point;
    if (shape == "cone") s.shape = Effect::Shape::Cone;
    if (shape == "box") s.shape = Effect::Shape::Box;
    if (shape == "circle") s.shape = Effect::Shape::Circle;
    s.coneAngle = coneAngle;
    s.radius = radius;
    s.boxSize = ToVec3(boxSize, glm::vec3(1.0f));
    s.space = space == "world" ? Effect::Space::World : Effect::Space::Local;
    s.look = look == "coin" ? Effect::Look::Coin : Effect::Look::Soft;
    return s;
}
