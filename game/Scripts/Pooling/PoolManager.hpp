#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Scripts/Pooling/ObjectInstance.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/WorldInstance.hpp"

namespace engine {
class SceneObject;
class Transform;
struct Template;
}  // namespace engine

// Named pools of pre-made scene objects, each a cyclic queue: a hand-out takes the front instance,
// moves it to the back and switches it on, so instances come in turn in the order they were added.
// Pools never grow on demand and never destroy their instances; what a caller no longer shows it
// switches off itself.
class PoolManager : public engine::Component {
  public:
    // A first-in-first-out queue kept as a ring: a hand-out moves `front`, never the instances, so it
    // costs no allocation.
    struct Queue {
        std::vector<ObjectInstance> items;
        std::size_t front = 0;
    };

    std::map<std::string, Queue, std::less<>> poolDictionary;
    static inline engine::WorldInstance<PoolManager> instance;

    // `poolSize` instances of the template, switched off, under `parent` (null: the scene root).
    void CreatePool(std::string_view key, const engine::Template& objectTemplate, engine::Transform* parent,
                    std::int32_t poolSize);
    void CreatePool(std::string_view key);
    // One instance per template, in list order, behind what the pool holds already.
    void AddListToPool(std::string_view key, const std::vector<engine::Template>& templates);
    // Wraps an existing object (switching it off) into a pool that must exist already.
    void AddingObjectToPool(std::string_view key, engine::SceneObject& object);

    // The front instance, moved to the back and switched on; null for a key without a pool or an
    // empty one.
    engine::SceneObject* ReuseObject(std::string_view key);
    engine::SceneObject* ReuseObject(std::string_view key, const glm::vec3& position);
    engine::SceneObject* ReuseObject(std::string_view key, const glm::vec3& position,
                                     const glm::quat& rotation);

    // Up to `count` instances leave the front of the pool, neither switched off nor destroyed.
    void ResetQueueInDictionary(std::string_view key, std::int32_t count);
    // 0 for a key without a pool.
    std::int32_t GetQueueLength(std::string_view key) const;

    void onCreate() override;
    void onDestroy() override;

  private:
    Queue& PoolOf(std::string_view key);
    // The front instance after rotating it to the back; null without one.
    ObjectInstance* TakeTurn(std::string_view key);
    // Puts the queue's front at the start of its storage, so appends and removals keep the order.
    static void Straighten(Queue& queue);
};
