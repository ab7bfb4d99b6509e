#include "scenes/EffectBuilder.hpp"

#include "engine/core/Log.hpp"
#include "scenes/ContentLibrary.hpp"

engine::ParticleEffect& EffectBuilder::Build(engine::SceneObject& root, const ParticleData& data) {
    return root.addComponent<engine::ParticleEffect>(data.ToSettings());
}

engine::Template EffectBuilder::MakeTemplate(std::string effectPath) const {
    ContentLibrary& library = library_;
    std::string name = effectPath.substr(effectPath.find_last_of('/') + 1);
    return engine::Template{std::move(name),
                            [&library, path = std::move(effectPath)](engine::SceneObject& root) {
                                if (const auto data = library.Load<ParticleData>(path)) {
                                    Build(root, *data);
                                    return;
                                }
                                engine::Log::error(engine::formatText("Effect {0} is missing", {path}));
                                root.addComponent<engine::ParticleEffect>();
                            }};
}
