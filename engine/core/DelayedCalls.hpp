#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameClock;

// Calls of components' offered operations by name, due on the game clock.
class DelayedCalls {
  public:
    void schedule(Component& owner, std::string_view name, double due, double interval);
    void cancel(const Component& owner, std::string_view name);
    void cancelAll(const Component& owner);
    bool pending(const Component& owner, std::string_view name) const;
    bool pending(const Component& owner) const;
    // Runs every call that is due, earliest first.
    void run(const GameClock& clock);

  private:
    struct Entry {
        Component* owner;
        std::string name;
        double due;
        double interval;  // < 0: once
        std::uint64_t seq;
        bool cancelled;
    };
    std::vector<Entry> entries_;
    std::uint64_t seq_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
