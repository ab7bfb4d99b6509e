#pragma once

#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Device;
}

namespace engine::sdl {

// The desktop's network reachability from the operating system: online while the kernel has a
// default route out through an interface that is up (NetworkRoutes). Read from /proc and /sys
// into buffers kept between readings, at most once every kInterval, with no DNS and no traffic,
// so the frame neither waits nor allocates. Where the tables cannot be read (not Linux), the
// device keeps what it had. A script's `network on|off` wins (Device::setReachability).
class SystemReachability {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kInterval{2};

    SystemReachability();

    // Reads and reports to `device` when kInterval has passed since the last reading (the first
    // call reads at once).
    void poll(Device& device, Clock::time_point now);
    // Whether there is a way out now; nullopt when the routing tables cannot be read.
    std::optional<bool> read();

  private:
    // The file's text in `buffer` (cut to its size); nullopt when it cannot be read.
    static std::optional<std::string_view> readFile(const char* path, std::vector<char>& buffer);
    bool interfaceUp(std::string_view name);

    std::vector<char> table_, flags_, state_;
    std::optional<Clock::time_point> last_;
};

}  // namespace engine::sdl
