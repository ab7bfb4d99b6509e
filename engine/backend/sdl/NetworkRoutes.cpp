#include "engine/backend/sdl/NetworkRoutes.hpp"

#include <charconv>
#include <cstdint>

namespace engine::sdl {

namespace {

constexpr std::uint32_t kRouteUp = 0x0001;      // RTF_UP
constexpr std::uint32_t kRouteReject = 0x0200;  // RTF_REJECT: "unreachable" entries
constexpr std::uint32_t kInterfaceUp = 0x1;     // IFF_UP
constexpr std::uint32_t kLoopback = 0x8;        // IFF_LOOPBACK

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Splits a line into blank-separated fields; false when it has fewer than `n`.
template <std::size_t N>
bool fields(std::string_view line, std::string_view (&out)[N]) {
    std::size_t i = 0;
    for (std::size_t f = 0; f < N; ++f) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        if (i == line.size()) return false;
        const std::size_t begin = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        out[f] = line.substr(begin, i - begin);
    }
    return true;
}

bool hex(std::string_view text, std::uint32_t& value) {
    if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return error == std::errc() && end == text.data() + text.size();
}

bool allZeros(std::string_view text) {
    return !text.empty() && text.find_first_not_of('0') == std::string_view::npos;
}

// Calls `line` for each line of `table` after the first `skip`, until it returns true.
template <typename F>
bool anyLine(std::string_view table, int skip, F line) {
    while (!table.empty()) {
        const std::size_t end = table.find('\n');
        const std::string_view one = table.substr(0, end);
        table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);
        if (skip > 0) {
            --skip;
            continue;
        }
        if (line(one)) return true;
    }
    return false;
}

bool usableRoute(std::uint32_t flags, std::string_view name, const NetworkRoutes::InterfaceUp& interfaceUp) {
    return (flags & kRouteUp) && !(flags & kRouteReject) && name != "lo" && interfaceUp(name);
}

}  // namespace

bool NetworkRoutes::hasDefaultRouteV4(std::string_view table, const InterfaceUp& interfaceUp) {
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ...; a header line first.
    return anyLine(table, 1, [&](std::string_view line) {
        std::string_view f[8];
        std::uint32_t flags = 0;
        return fields(line, f) && allZeros(f[1]) && allZeros(f[7]) && hex(f[3], flags) &&
               usableRoute(flags, f[0], interfaceUp);
    });
}

bool NetworkRoutes::hasDefaultRouteV6(std::string_view table, const InterfaceUp& interfaceUp) {
    // Destination, its prefix length, source, its prefix length, next hop, metric, references,
    // use, flags, interface; no header.
    return anyLine(table, 0, [&](std::string_view line) {
        std::string_view f[10];
        std::uint32_t flags = 0;
        return fields(line, f) && allZeros(f[0]) && allZeros(f[1]) && hex(f[8], flags) &&
               usableRoute(flags, f[9], interfaceUp);
    });
}

bool NetworkRoutes::interfaceUsable(std::string_view flagsText, std::string_view operstate) {
    while (!flagsText.empty() && (flagsText.back() == '\n' || isBlank(flagsText.back())))
        flagsText.remove_suffix(1);
    while (!operstate.empty() && (operstate.back() == '\n' || isBlank(operstate.back())))
        operstate.remove_suffix(1);
    std::uint32_t flags = 0;
    if (!hex(flagsText, flags)) return false;
    return (flags & kInterfaceUp) && !(flags & kLoopback) && (operstate == "up" || operstate == "unknown");
}

}  // namespace engine::sdl
