#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class AudioSource;
class ParticleEffect;
}  // namespace engine

namespace glasswalk {

// Slides the showcase track's pieces towards the figure, wraps them round, spins the coins and
// bursts (with a chime) when one passes the figure.
class TrackMover : public engine::Component {
  public:
    TrackMover(engine::Handle<engine::ParticleEffect> burst, engine::Handle<engine::AudioSource> chime);

    void onFrame() override;

  private:
    void passed();

    engine::Handle<engine::ParticleEffect> burst_;
    engine::Handle<engine::AudioSource> chime_;
};

}  // namespace glasswalk
