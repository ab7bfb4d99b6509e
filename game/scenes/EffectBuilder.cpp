#include "scenes/EffectBuilder.hpp"

#include <memory>

#include "content/ContentLibrary.hpp"
#include "engine/core/Log.hpp"

engine::ParticleEffect& EffectBuilder::Build(engine::SceneObject& root, const ParticleData& data) {
    return root.addComponent<engine::ParticleEffect>(data.ToSettings());
}

engine::Template EffectBuilder::MakeTemplate(std::string effectPath) const {
    ContentLibrary& library = library_;
    std::string name = effectPath.substr(effectPath.find_last_of('/') + 1);
    // Read on the first copy and kept: effects are made during play (every coin picked up), where a
    // file read each time would cost allocations every frame.
    auto cached = std::make_shared<std::shared_ptr<const ParticleData>>();
    return engine::Template{std::move(name),
                            [&library, cached, path = std::move(effectPath)](engine::SceneObject& root) {
                                if (!*cached) *cached = library.Load<ParticleData>(path);
                                if (const auto& data = *cached) {
                                    Build(root, *data);
                                    return;
                                }
                                engine::Log::error(engine::formatText("Effect {0} is missing", {path}));
                                root.addComponent<engine::ParticleEffect>();
                            }};
}
