/*
 * Turns kernel text files into a yes, a no or no answer about being online. Each due poll reads
 * the IPv4 routes and then, if they give no way out, the IPv6 ones. The route parsers call back
 * into the interface check while their view of the table is still in use, so the table and the two
 * interface files have separate buffers.
 */
#include "engine/backend/sdl/SystemReachability.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "engine/backend/sdl/NetworkRoutes.hpp"
#include "engine/device/Device.hpp"

namespace engine::sdl {

SystemReachability::SystemReachability() : table_(64 * 1024), flags_(64), state_(64) {}

void SystemReachability::poll(Device& device, Clock::time_point now) {
    if (last_ && now - *last_ < kInterval) return;
    // Set before reading, so a reading that fails also waits out the interval.
    last_ = now;
    if (const std::optional<bool> online = read())
        device.reportSystemReachability(*online ? Reachability::ViaLocalNetwork : Reachability::NotReachable);
}

std::optional<bool> SystemReachability::read() {
    // A lambda holding only `this` fits std::function's own storage: no allocation.
    const NetworkRoutes::InterfaceUp up = [this](std::string_view name) { return interfaceUp(name); };
    const std::optional<std::string_view> v4 = readFile("/proc/net/route", table_);
    if (v4 && NetworkRoutes::hasDefaultRouteV4(*v4, up)) return true;
    // This overwrites the IPv4 text; from here on only whether `v4` was read matters.
    const std::optional<std::string_view> v6 = readFile("/proc/net/ipv6_route", table_);
    if (v6 && NetworkRoutes::hasDefaultRouteV6(*v6, up)) return true;
    if (!v4 && !v6) return std::nullopt;
    return false;
}

std::optional<std::string_view> SystemReachability::readFile(const char* path, std::vector<char>& buffer) {
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::size_t size = 0;
    while (size < buffer.size()) {
        const ssize_t n = ::read(fd, buffer.data() + size, buffer.size() - size);
        if (n <= 0) break;
        size += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return std::string_view(buffer.data(), size);
}

bool SystemReachability::interfaceUp(std::string_view name) {
    static constexpr char kFolder[] = "/sys/class/net/";
    // The longest path is 15 + 64 + 10 characters and a terminator, 90 bytes of the 91 here; the
    // name check below keeps to that limit.
    char path[sizeof kFolder + 64 + sizeof "/operstate"];
    // An interface name is at most 15 characters; anything odd is no usable interface.
    if (name.empty() || name.size() > 64 || name.find('/') != std::string_view::npos || name == "." ||
        name == "..")
        return false;
    const auto pathOf = [&](const char* leaf) {
        char* end = path;
        std::memcpy(end, kFolder, sizeof kFolder - 1);
        end += sizeof kFolder - 1;
        std::memcpy(end, name.data(), name.size());
        end += name.size();
        const std::size_t leafSize = std::strlen(leaf);
        std::memcpy(end, leaf, leafSize + 1);
        return path;
    };
    // Each pathOf() call rewrites the same `path`, so one file is read before the next path is
    // built.
    const std::optional<std::string_view> flags = readFile(pathOf("/flags"), flags_);
    if (!flags) return false;
    const std::optional<std::string_view> state = readFile(pathOf("/operstate"), state_);
    return state && NetworkRoutes::interfaceUsable(*flags, *state);
}

}  // namespace engine::sdl
