/*
 * Simulates a capped pool of particles. play() starts a cycle with a burst, and step(), run each
 * frame, first ages and moves the living particles and then emits new ones through emit() and
 * spawn(). Emission and life are separate: stopping ends the first, while particles already out
 * live on until their lifetime is over.
 */
#include "engine/ui/ParticleEffect.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

namespace {

// NaN and infinity also become 0.
float nonNegative(float v) {
    return std::isfinite(v) && v > 0.0f ? v : 0.0f;
}

}  // namespace

void ParticleEffect::setSettings(const Settings& settings) {
    settings_ = settings;
    Settings& s = settings_;
    s.maxParticles = std::max(1, s.maxParticles);
    s.burstCount = std::max(0, s.burstCount);
    s.emissionRate = nonNegative(s.emissionRate);
    s.duration = nonNegative(s.duration);
    s.lifetime = nonNegative(s.lifetime);
    s.startSize = nonNegative(s.startSize);
    s.radius = nonNegative(s.radius);
    s.coneAngle = std::clamp(std::isfinite(s.coneAngle) ? s.coneAngle : 0.0f, 0.0f, 180.0f);
    // Ordered here so that spawn() can pass the two speeds as a low and high bound.
    if (s.startSpeedMax < s.startSpeedMin) std::swap(s.startSpeedMin, s.startSpeedMax);
    const auto cap = static_cast<std::size_t>(s.maxParticles);
    // Lowering the cap cuts from the end of the vector. Since step() reorders it, these are not
    // necessarily the newest particles.
    if (particles_.size() > cap) particles_.resize(cap);
    // With room for the full cap reserved, later emission does not reallocate.
    particles_.reserve(cap);
}

// Particles from an earlier run stay and count towards the cap, so a restart may show less than a
// full burst.
void ParticleEffect::play() {
    playing_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    emit(settings_.burstCount);
}

void ParticleEffect::stop() {
    playing_ = false;
    emitDebt_ = 0;
}

ParticleEffect::Particle ParticleEffect::spawn() {
    Random& rng = world().random();
    const Settings& s = settings_;
    glm::vec3 pos(0.0f);
    glm::vec3 dir(0.0f, 1.0f, 0.0f);
    switch (s.shape) {
        case Shape::Point: {
            // Uniform on the sphere.
            const float z = rng.range(-1.0f, 1.0f);
            const float a = rng.range(0.0f, glm::two_pi<float>());
            // A uniform height z with a uniform turn about the axis covers the sphere evenly. The
            // max() keeps rounding from giving sqrt a negative number.
            const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            dir = {r * std::cos(a), r * std::sin(a), z};
            break;
        }
        case Shape::Cone: {
            const float a = rng.range(0.0f, glm::two_pi<float>());
            // The square root spreads points evenly over the disc's area: a random 0.25 lands at
            // half the radius, which encloses a quarter of the area. Without it they would crowd
            // the centre.
            const float d = s.radius * std::sqrt(rng.value());
            pos = {d * std::cos(a), 0.0f, d * std::sin(a)};
            // The angle from the local y axis is uniform from 0 to coneAngle, so directions are
            // denser near the axis.
            const float tilt = glm::radians(s.coneAngle) * rng.value();
            const float b = rng.range(0.0f, glm::two_pi<float>());
            dir = {std::sin(tilt) * std::cos(b), std::cos(tilt), std::sin(tilt) * std::sin(b)};
            break;
        }
        // Only the position varies here; the direction stays straight up the local y axis.
        case Shape::Box:
            pos = {rng.range(-0.5f, 0.5f) * s.boxSize.x, rng.range(-0.5f, 0.5f) * s.boxSize.y,
                   rng.range(-0.5f, 0.5f) * s.boxSize.z};
            break;
        case Shape::Circle: {
            const float a = rng.range(0.0f, glm::two_pi<float>());
            dir = {std::cos(a), std::sin(a), 0.0f};
            pos = dir * (s.radius * std::sqrt(rng.value()));
            break;
        }
    }
    Particle p;
    p.velocity = dir * rng.range(s.startSpeedMin, s.startSpeedMax);
    p.position = pos;
    // World-space particles are converted once, at birth, and do not follow the object afterwards.
    // Otherwise position and velocity stay local.
    if (s.space == Space::World) {
        p.position = transform().transformPoint(pos);
        p.velocity = transform().transformDirection(p.velocity);
    }
    p.size = s.startSize;
    p.color = s.colorStart;
    p.lifetime = s.lifetime;
    return p;
}

void ParticleEffect::emit(int count) {
    const auto cap = static_cast<std::size_t>(settings_.maxParticles);
    // Particles beyond the cap are dropped, not saved for later.
    for (int i = 0; i < count && particles_.size() < cap; ++i)
        particles_.push_back(spawn());
}

void ParticleEffect::step(float dt) {
    // Written as a negated test so that NaN is turned away too.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    const Settings& s = settings_;

    // Age and move what is alive; the dead are swapped out, so nothing shifts or allocates.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle takes the dead one's slot, so the index stays put and that
            // particle is handled next. The reference must not be used after pop_back().
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += s.gravity * dt;
        p.position += p.velocity * dt;
        const float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
        // Colours and gravity come from the current settings, so setSettings() affects living
        // particles, whereas size and lifetime were fixed at birth.
        p.color = glm::mix(s.colorStart, s.colorEnd, t);
        ++i;
    }

    if (!playing_) return;
    float remaining = dt;
    // Splits the step at cycle ends so a long frame loses no burst. With duration 1, cycle time
    // 0.75, dt 0.5 and rate 8, the first pass uses 0.25 and emits 2, the burst follows if looping,
    // and the second pass emits 2 more.
    while (remaining > 0.0f && playing_) {
        const float room = std::max(s.duration - cycleTime_, 0.0f);
        const bool cycleEnds = remaining >= room;
        const float used = cycleEnds ? room : remaining;
        emitDebt_ += used * s.emissionRate;
        // The fraction is carried over: at 0.5 particles per step, one appears every second step.
        const int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        emit(n);
        remaining -= used;
        cycleTime_ = cycleEnds ? s.duration : cycleTime_ + used;
        if (cycleEnds) {
            // A zero duration must end here even when looping, as each pass would use no time and
            // the loop would never finish.
            if (!s.looping || s.duration <= 0.0f) {
                playing_ = false;
                break;
            }
            cycleTime_ = 0;
            emit(s.burstCount);
        }
    }
}

void ParticleEffect::onEnabled() {
    // Without a UI system the effect still simulates; it is just not registered.
    if (UiSystem* ui = world().get<UiSystem>()) ui->addParticleEffect(*this);
}

void ParticleEffect::onDisabled() {
    if (UiSystem* ui = world().get<UiSystem>()) ui->removeParticleEffect(*this);
}

void ParticleEffect::onFrame() {
    step(world().clock().deltaTime());
}

}  // namespace engine
