#pragma once

namespace engine {

class World;

// Which world's code is running on this thread. A scope is entered wherever a world runs code of
// its own: its frame, the making and unmaking of its components and their hooks (and so the tween
// callbacks, routines, delayed calls, service completions and events that run inside them), its
// construction and its teardown. Outside every scope the current world is the one entered last that
// still lives, so code driving a single world between its frames needs no scope of its own; code
// that drives several worlds enters the one it means.
//
// What reads "the current world" (the managers' live instances, the log) thus follows the world
// whose frame, callback or event is running, with several worlds side by side in one process.
class WorldScope {
  public:
    explicit WorldScope(World& world);
    ~WorldScope();
    WorldScope(const WorldScope&) = delete;
    WorldScope& operator=(const WorldScope&) = delete;

    // The innermost scope's world, else the live world entered last; nullptr with no world at all.
    static World* current();

  private:
    friend class World;
    static void worldMade(World& world);
    static void worldGone(World& world);

    World* previous_;
};

}  // namespace engine
