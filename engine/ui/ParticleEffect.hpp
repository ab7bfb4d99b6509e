#pragma once

#include <algorithm>
#include <cmath>

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace engine {

// A particle effect for the 3D scene or the UI. Simulated on the game clock every frame with the
// engine's seeded random numbers, so a seed replays the same particles; the renderer draws
// particles() (position, size, colour).
//
// A cycle lasts `duration` seconds: a burst when it starts, then `emissionRate` particles a
// second; a looping effect starts a new cycle when one ends. Particles move from the shape along
// the object's local +y (cone and box), outwards in the local x-y plane (circle) or in every
// direction (point), and fall with `gravity`.
//
// Local simulation keeps particles in the object's local space, so they follow it (and, on a
// RectTransform, in its local units around the pivot); world simulation places them in world
// space when they are born, and they stay there when the object moves.
//
// The particle store is reserved for `maxParticles` when the settings are set and never grows; a
// frame allocates nothing.
class ParticleEffect : public Component {
  public:
    enum class Shape { Point, Cone, Box, Circle };
    enum class Space { Local, World };

    // How a particle is drawn: a soft round blob (smoke, sparkle) or a small coin that flips as it
    // flies, crisp at its edge.
    enum class Look { Soft, Coin };

    struct Settings {
        int maxParticles = 500;
        int burstCount = 0;
        float emissionRate = 10.0f;  // particles per second
        float duration = 5.0f;       // seconds per cycle
        bool looping = true;
        float lifetime = 1.0f;
        float startSpeedMin = 1.0f;
        float startSpeedMax = 1.0f;
        float startSize = 1.0f;
        glm::vec4 colorStart{1.0f};
        glm::vec4 colorEnd{1.0f};
        glm::vec3 gravity{0.0f};  // acceleration, in the simulation space
        Shape shape = Shape::Cone;
        float coneAngle = 25.0f;  // degrees from the axis
        float radius = 1.0f;      // cone base and circle
        glm::vec3 boxSize{1.0f};  // box
        Space space = Space::Local;
        Look look = Look::Soft;
    };

    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        glm::vec4 color{1.0f};
        float size = 1.0f;
        float age = 0;
        float lifetime = 1.0f;
    };

    // How wide a coin particle is drawn, as a share of its size: it turns about its upright axis as
    // it flies, each coin at its own pace (taken from its velocity across, which gravity leaves alone).
    static float coinFlip(const Particle& p) {
        const float phase = p.velocity.x * 1.7f + p.lifetime * 11.0f;
        return std::max(0.2f, std::fabs(std::cos(p.age * 7.0f + phase)));
    }

    ParticleEffect() { setSettings(Settings{}); }
    explicit ParticleEffect(const Settings& settings) { setSettings(settings); }

    const Settings& settings() const { return settings_; }
    // Out-of-range values are brought into range (no negative counts, rates or times; at least one
    // particle of room). Particles beyond a smaller maximum are dropped.
    void setSettings(const Settings& settings);

    // Starts a cycle from the beginning (with its burst); particles already alive stay.
    void play();
    // Stops emitting; live particles run out their lives.
    void stop();
    // Removes every particle at once.
    void clear() { particles_.clear(); }
    // From play() until stop(), or until a cycle that does not loop ends.
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }

    const std::vector<Particle>& particles() const { return particles_; }
    std::size_t particleCount() const { return particles_.size(); }
    // Seconds into the current cycle.
    float cycleTime() const { return cycleTime_; }

    // Advances the simulation by `dt` seconds; onFrame calls it with the game clock's frame time.
    void step(float dt);
    void onFrame() override;
    void onEnabled() override;
    void onDisabled() override;

  private:
    void emit(int count);
    Particle spawn();

    Settings settings_;
    std::vector<Particle> particles_;
    float cycleTime_ = 0;
    float emitDebt_ = 0;  // fractional particles owed by the emission rate
    bool playing_ = false;
};

}  // namespace engine
