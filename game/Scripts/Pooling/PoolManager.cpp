/*
 * Keeps instances in a ring per key and hands them out by moving an index. Filling and removing
 * first call Straighten, so that storage order equals turn order; TakeTurn then only advances the
 * front. The ReuseObject overloads differ just in the placement they pass on. One manager holds
 * the shared instance handle, and a second one destroys itself on creation.
 */
#include "Scripts/Pooling/PoolManager.hpp"

#include <algorithm>

#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"

void PoolManager::onCreate() {
    if (instance && instance.get() != this) {
        engine().destroy(*this);
        return;
    }
    instance = this;
}

void PoolManager::onDestroy() {
    poolDictionary.clear();
    // A rejected duplicate also ends up here and must not clear the handle of the manager in use.
    if (instance.get() == this) instance.reset();
}

// Creates the pool when the key is new. The lookup works on the view itself, so a string is built
// only for an insertion.
PoolManager::Queue& PoolManager::PoolOf(std::string_view key) {
    auto it = poolDictionary.find(key);
    if (it == poolDictionary.end()) it = poolDictionary.emplace(std::string(key), Queue{}).first;
    return it->second;
}

// Items A B C with front 2 become C A B with front 0, and the turn order is unchanged. An empty
// queue stays as it is.
void PoolManager::Straighten(Queue& queue) {
    std::rotate(queue.items.begin(), queue.items.begin() + static_cast<std::ptrdiff_t>(queue.front),
                queue.items.end());
    queue.front = 0;
}

void PoolManager::CreatePool(std::string_view key, const engine::Template& objectTemplate,
                             engine::Transform* parent, std::int32_t poolSize) {
    Queue& queue = PoolOf(key);
    // With A B C and B next, appending D unstraightened would give the turns B C D A; straightened
    // first, they are B C A D.
    Straighten(queue);
    // A negative size reserves nothing extra and skips the loop, but the pool itself still exists
    // afterwards.
    queue.items.reserve(queue.items.size() + static_cast<std::size_t>(std::max(poolSize, 0)));
    for (std::int32_t i = 0; i < poolSize; ++i) {
        queue.items.emplace_back(engine().instantiate(objectTemplate));
        queue.items.back().SetParent(parent);
    }
}

void PoolManager::CreatePool(std::string_view key) {
    PoolOf(key);
}

void PoolManager::AddListToPool(std::string_view key, const std::vector<engine::Template>& templates) {
    Queue& queue = PoolOf(key);
    Straighten(queue);
    queue.items.reserve(queue.items.size() + templates.size());
    for (const engine::Template& objectTemplate : templates)
        queue.items.emplace_back(engine().instantiate(objectTemplate));
}

// Unlike the other ways of filling, this one does not create a missing pool: it logs an error and
// leaves the object untouched.
void PoolManager::AddingObjectToPool(std::string_view key, engine::SceneObject& object) {
    const auto it = poolDictionary.find(key);
    if (it == poolDictionary.end()) {
        engine::Log::error("PoolManager: no pool \"" + std::string(key) + "\" to add '" + object.name() +
                           "' to; create the pool first");
        return;
    }
    Straighten(it->second);
    it->second.items.emplace_back(object);
}

// The pointer refers into the vector, so it must be used before the pool is next filled or
// trimmed.
ObjectInstance* PoolManager::TakeTurn(std::string_view key) {
    const auto it = poolDictionary.find(key);
    if (it == poolDictionary.end() || it->second.items.empty()) return nullptr;
    Queue& queue = it->second;
    ObjectInstance& turn = queue.items[queue.front];
    // Wraps at the end: with three items, front 2 goes to 0.
    queue.front = (queue.front + 1) % queue.items.size();
    return &turn;
}

engine::SceneObject* PoolManager::ReuseObject(std::string_view key) {
    ObjectInstance* turn = TakeTurn(key);
    if (!turn) return nullptr;
    // A destroyed instance still uses up its turn, and the caller gets null for it.
    engine::SceneObject* object = turn->GetSceneObject();
    turn->Reuse();
    return object;
}

engine::SceneObject* PoolManager::ReuseObject(std::string_view key, const glm::vec3& position) {
    ObjectInstance* turn = TakeTurn(key);
    if (!turn) return nullptr;
    engine::SceneObject* object = turn->GetSceneObject();
    turn->Reuse(position);
    return object;
}

engine::SceneObject* PoolManager::ReuseObject(std::string_view key, const glm::vec3& position,
                                              const glm::quat& rotation) {
    ObjectInstance* turn = TakeTurn(key);
    if (!turn) return nullptr;
    engine::SceneObject* object = turn->GetSceneObject();
    turn->Reuse(position, rotation);
    return object;
}

// Removes the instances whose turns come next: with A B C and B next, a count of 2 leaves only A.
// A count above the size empties the pool, and zero or less changes nothing.
void PoolManager::ResetQueueInDictionary(std::string_view key, std::int32_t count) {
    const auto it = poolDictionary.find(key);
    if (it == poolDictionary.end() || count <= 0) return;
    Queue& queue = it->second;
    Straighten(queue);
    const auto removed = std::min(static_cast<std::size_t>(count), queue.items.size());
    queue.items.erase(queue.items.begin(), queue.items.begin() + static_cast<std::ptrdiff_t>(removed));
}

// Counts instances already handed out as well, since they stay in the ring.
std::int32_t PoolManager::GetQueueLength(std::string_view key) const {
    const auto it = poolDictionary.find(key);
    return it == poolDictionary.end() ? 0 : static_cast<std::int32_t>(it->second.items.size());
}
