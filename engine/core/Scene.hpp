#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class SceneObject;

// A loaded scene: its build index, name and root objects.
class Scene {
  public:
    Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    std::size_t rootCount() const { return roots_.size(); }
    SceneObject& root(std::size_t index) const { return *roots_.at(index); }

  private:
    friend class World;
    friend class SceneObject;
    int buildIndex_;
    std::string name_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

// Builds the content of a scene when it loads.
using SceneBuilder = std::function<void(Engine&, Scene&)>;

enum class LoadMode { Single, Additive };

// A scene load in progress. Loads take a few frames; completion callbacks run in the frame's load
// phase, after the scene's objects have been created.
class SceneLoad {
  public:
    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    int buildIndex() const { return buildIndex_; }
    Scene* scene() const { return scene_; }
    void onCompleted(std::function<void(SceneLoad&)> callback);

  private:
    friend class Engine;
    int buildIndex_ = -1;
    LoadMode mode_ = LoadMode::Additive;
    int framesLeft_ = 0;
    bool done_ = false;
    float progress_ = 0;
    Scene* scene_ = nullptr;
    std::vector<std::function<void(SceneLoad&)>> callbacks_;
};

// A function that builds an object tree; World::instantiate creates the root and calls it.
struct Template {
    std::string name;
    std::function<void(SceneObject& root)> build;
};

}  // namespace engine
