#pragma once

#include <functional>
#include <string_view>

namespace engine::sdl {

// Whether the kernel's routing tables hold a usable way out: a default route that is up, not
// rejected, on an interface other than the loopback that `interfaceUp` says is up. Reads the text
// of /proc/net/route and /proc/net/ipv6_route (Linux); pure, so tests feed it fixture text.
class NetworkRoutes {
  public:
    using InterfaceUp = std::function<bool(std::string_view name)>;

    static bool hasDefaultRouteV4(std::string_view procNetRoute, const InterfaceUp& interfaceUp);
    static bool hasDefaultRouteV6(std::string_view procNetIpv6Route, const InterfaceUp& interfaceUp);
    // Whether /sys/class/net/NAME's "flags" and "operstate" texts describe an interface that can
    // carry traffic: up, not the loopback, and its link up (or "unknown", as tunnels report).
    static bool interfaceUsable(std::string_view flags, std::string_view operstate);
};

}  // namespace engine::sdl
