/*
 * Decides from routing tables and interface states whether a machine has a way out to a network.
 * Most tests pass literal text to the parsers, with a callback standing for the interfaces' state,
 * so their results do not depend on the machine. The last one reads the machine's real tables and
 * checks when polling carries that reading into the device, and that a scripted value overrides
 * it.
 */
#include "engine/backend/sdl/NetworkRoutes.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "engine/Engine.hpp"
#include "engine/backend/sdl/SystemReachability.hpp"
#include "engine/device/Device.hpp"

using engine::sdl::NetworkRoutes;

namespace {

// Laid out like Linux's IPv4 route table: tab-separated, with addresses, masks and flags in hex.
// The parser drops the first line unread, so a table needs this one for its first route to count.
constexpr const char* kHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// A default route through eth0 and the subnet's own route, as a machine on a network has them.
constexpr const char* kDefaultEth0 =
    "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
    "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";

// The IPv6 table: the loopback's "unreachable" default that every machine has, then a real one.
constexpr const char* kV6LoopbackReject =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";
// A default route has a destination of prefix length 00. The flags stand just before the interface
// name, and 3 means up and through a gateway.
constexpr const char* kV6DefaultWlan =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "fe800000000000000000000000000001 00000400 00000010 00000000 00000003    wlan0\n";
// The prefix length is hex, so 40 is 64 bits: a route to one subnet and no default.
constexpr const char* kV6LinkLocal =
    "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000100 00000002 00000000 00000001    wlan0\n";

}  // namespace

TEST(NetworkRoutes, AnIpv4DefaultRouteCountsOnlyWhenUpOnAnInterfaceThatIsUp) {
    // The transparent comparator lets contains() take a string_view without building a string.
    // eth1 is left out to act as the interface that is down, while lo is listed, so the loopback
    // case must fail for another reason than being down.
    const std::set<std::string, std::less<>> up = {"eth0", "wlan0", "lo"};
    const NetworkRoutes::InterfaceUp isUp = [&up](std::string_view name) { return up.contains(name); };
    struct Case {
        std::string table;
        bool expected;
        const char* what;
    };
    // The flags are bits: 1 is up, 2 is through a gateway and 200 is reject. So 0003 and 0001 are
    // live routes, 0002 is not up, and 0201 is up but turns traffic away. A zero destination is
    // not enough either, as the mask must be zero too.
    const Case cases[] = {
        {std::string(kHeader) + kDefaultEth0, true, "default route on eth0"},
        {std::string(kHeader) + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n", false,
         "only the subnet's route"},
        {std::string(kHeader) + "eth1\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n", false,
         "default route on an interface that is down"},
        {std::string(kHeader) + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", false,
         "default route on the loopback"},
        {std::string(kHeader) + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n", false,
         "default route that is not up"},
        {std::string(kHeader) + "eth0\t00000000\t00000000\t0201\t0\t0\t0\t00000000\t0\t0\t0\n", false,
         "rejecting default route"},
        {std::string(kHeader) + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t000000FF\t0\t0\t0\n", false,
         "a host route to 0.0.0.0 is no default"},
        {kHeader, false, "empty table"},
        {"", false, "nothing read"},
        {std::string(kDefaultEth0), false, "the first line is the header, whatever it holds"},
        {std::string(kHeader) + "eth0\t00000000\tzz\n" + "garbage\n\n" +
             "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t0\t00000000",
         true, "broken lines skipped, last line without its newline"},
        {std::string(kHeader) + "eth0\t00000000\t010200C0\tXYZ\t0\t0\t0\t00000000\t0\t0\t0\n", false,
         "flags that are not hex"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NetworkRoutes::hasDefaultRouteV4(c.table, isUp), c.expected) << c.what;
}

TEST(NetworkRoutes, AnIpv6DefaultRouteCountsButNotTheLoopbacksUnreachableOne) {
    const NetworkRoutes::InterfaceUp allUp = [](std::string_view) { return true; };
    const NetworkRoutes::InterfaceUp noneUp = [](std::string_view) { return false; };
    // The real default comes last, so the scan has to go on past the subnet route and the
    // rejecting one.
    const std::string both = std::string(kV6LinkLocal) + kV6LoopbackReject + kV6DefaultWlan;
    EXPECT_TRUE(NetworkRoutes::hasDefaultRouteV6(both, allUp));
    EXPECT_FALSE(NetworkRoutes::hasDefaultRouteV6(both, noneUp));
    // The callback calls even the loopback up, so it is the parser itself that must turn its route
    // down.
    EXPECT_FALSE(NetworkRoutes::hasDefaultRouteV6(std::string(kV6LinkLocal) + kV6LoopbackReject, allUp));
    EXPECT_FALSE(NetworkRoutes::hasDefaultRouteV6("", allUp));
}

TEST(NetworkRoutes, AnInterfaceIsUsableWhenUpNotTheLoopbackAndItsLinkIsUp) {
    struct Case {
        const char* flags;
        const char* operstate;
        bool expected;
    };
    // Bit 1 of the flags is up and bit 8 is loopback: 0x1003 passes, 0x1002 lacks the first and
    // 0x9 has both. The texts keep their newline, as when read from the system's files. Empty or
    // malformed flags count as not usable.
    const Case cases[] = {
        {"0x1003\n", "up\n", true},       {"0x1003\n", "unknown\n", true},  // tunnels say unknown
        {"0x1003\n", "down\n", false},    {"0x1002\n", "up\n", false},      // not up
        {"0x9\n", "unknown\n", false},                                      // the loopback
        {"0x1003\n", "dormant\n", false}, {"", "up\n", false},
        {"0xq\n", "up\n", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NetworkRoutes::interfaceUsable(c.flags, c.operstate), c.expected) << c.flags << c.operstate;
}

// The machine's own tables, read at most once every interval; what this machine says is not checked
// (it has a network or not), only that the device follows the reading and when.
TEST(SystemReachability, ReadsAtOnceThenAtMostOnceAnIntervalAndAScriptWins) {
    engine::sdl::SystemReachability system;
    // Empty when there are no tables to read, which is different from a reading of false for no
    // network.
    const std::optional<bool> now = system.read();
    if (!now) GTEST_SKIP() << "no routing tables to read here";
    const engine::Reachability machine =
        *now ? engine::Reachability::ViaLocalNetwork : engine::Reachability::NotReachable;
    // The opposite of the real reading. Planting it in the device before a poll makes it visible
    // whether that poll read the tables.
    const engine::Reachability other =
        *now ? engine::Reachability::NotReachable : engine::Reachability::ViaLocalNetwork;
    engine::Engine eng;
    engine::Device& device = eng.device();
    device.reportSystemReachability(other);
    const auto t0 = engine::sdl::SystemReachability::Clock::now();
    // The direct read() above does not start the interval, so this first poll still reads at once.
    system.poll(device, t0);
    EXPECT_EQ(device.reachability(), machine);
    device.reportSystemReachability(other);
    system.poll(device, t0 + std::chrono::seconds(1));
    EXPECT_EQ(device.reachability(), other) << "read again within the interval";
    // Exactly one interval after the last reading is already enough for the next.
    system.poll(device, t0 + engine::sdl::SystemReachability::kInterval);
    EXPECT_EQ(device.reachability(), machine);
    // A value set this way outranks the system's reports: ten intervals on, a new reading is long
    // due and still does not replace it.
    device.setReachability(other);  // the script's `network on|off`
    system.poll(device, t0 + 10 * engine::sdl::SystemReachability::kInterval);
    EXPECT_EQ(device.reachability(), other);
}
