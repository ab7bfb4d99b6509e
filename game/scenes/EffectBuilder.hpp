#pragma once

#include <string>
#include <string_view>

#include "content/ParticleData.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/ParticleEffect.hpp"

class ContentLibrary;

// Particle effects from content/effects/: the coin burst at a collected coin, the smoke burst of
// a pass and the money rain of the HUD.
class EffectBuilder {
  public:
    static constexpr std::string_view kCoinBurst = "effects/CoinBurst";
    static constexpr std::string_view kSmokeBurst = "effects/SmokeBurst";
    static constexpr std::string_view kMoneyRain = "effects/MoneyRain";

    explicit EffectBuilder(ContentLibrary& library) : library_(library) {}

    static engine::ParticleEffect& Build(engine::SceneObject& root, const ParticleData& data);
    // A template of the effect at a content path; the library must outlive it. A missing effect
    // gets the engine's default settings (and is logged).
    engine::Template MakeTemplate(std::string effectPath) const;

  private:
    ContentLibrary& library_;
};
