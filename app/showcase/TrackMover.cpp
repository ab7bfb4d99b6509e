/*
 * Each frame steps the owning object's direct children along local z, leaving that object still,
 * and plays the effects when a coin's step crosses zero.
 */
#include "app/showcase/TrackMover.hpp"

#include "app/showcase/Showcase.hpp"
#include "engine/Engine.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/ParticleEffect.hpp"

namespace glasswalk {

TrackMover::TrackMover(engine::Handle<engine::ParticleEffect> burst,
                       engine::Handle<engine::AudioSource> chime)
    : burst_(std::move(burst)), chime_(std::move(chime)) {}

void TrackMover::onFrame() {
    const float dt = engine().clock().deltaTime();
    engine::SceneObject& track = object();
    for (std::size_t i = 0; i < track.childCount(); ++i) {
        engine::Transform& t = track.child(i).transform();
        glm::vec3 p = t.localPosition();
        const float before = p.z;
        p.z += Showcase::kSlideSpeed * dt;
        const bool coin = track.child(i).name().starts_with("Coin");
        // A step from -0.02 to 0.02 counts; the next starts at 0.02, so one pass fires once.
        if (coin && before < 0.0f && p.z >= 0.0f) passed();
        // Subtracting keeps the overshoot, and so the spacing between pieces: 1.21 becomes -18.79.
        if (p.z > Showcase::kWrapZ) p.z -= Showcase::kLoopLength;
        t.setLocalPosition(p);
        // Taken from total time, so the coins turn in step.
        if (coin) t.setLocalEulerAngles({90.0f, static_cast<float>(engine().clock().time()) * 200.0f, 0.0f});
    }
}

void TrackMover::passed() {
    if (burst_) burst_->play();
    if (chime_) chime_->play();
}

}  // namespace glasswalk
