#pragma once

#include <string>

#include <glm/glm.hpp>

#include "content/SceneryData.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "scenes/SceneryLook.hpp"

class ContentLibrary;

struct BuiltScenery {
    engine::Handle<engine::SceneObject> root;
    // For the game scene's camera and light while this theme is on show.
    glm::vec4 sky{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec3 ambient{0.4f};
    glm::vec3 light{1.0f};
    glm::vec3 outline = SceneryLook::kOutlineColor;
    glm::vec4 rim{0.0f};
};

// Builds a theme's scenery: the ground, the runway and the props, each prop part a primitive
// with one shared material per palette colour. Nothing of it collides.
class SceneryBuilder {
  public:
    explicit SceneryBuilder(ContentLibrary& library) : library_(library) {}

    static BuiltScenery Build(engine::SceneObject& root, const SceneryData& data);
    // A template of the scenery at a content path; the library must outlive it.
    engine::Template MakeTemplate(std::string sceneryPath) const;

  private:
    ContentLibrary& library_;
};
