#include "engine/core/WorldScope.hpp"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Per thread, so worlds driven on different threads never see each other's.
thread_local World* innermost = nullptr;
// The live worlds, the one entered last at the back.
thread_local std::vector<World*> live;

void moveToBack(World& world) {
    if (!live.empty() && live.back() == &world) return;
    const auto it = std::find(live.begin(), live.end(), &world);
    if (it != live.end()) live.erase(it);
    live.push_back(&world);
}
}  // namespace

WorldScope::WorldScope(World& world) : previous_(innermost) {
    innermost = &world;
    moveToBack(world);
}

WorldScope::~WorldScope() {
    innermost = previous_;
}

World* WorldScope::current() {
    if (innermost) return innermost;
    return live.empty() ? nullptr : live.back();
}

void WorldScope::worldMade(World& world) {
    moveToBack(world);
}

void WorldScope::worldGone(World& world) {
    live.erase(std::remove(live.begin(), live.end(), &world), live.end());
    if (innermost == &world) innermost = nullptr;
}

}  // namespace engine
