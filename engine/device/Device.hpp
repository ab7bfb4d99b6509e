#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/Signal.hpp"

namespace engine {

class Random;

enum class Reachability { NotReachable = 0, ViaCarrier = 1, ViaLocalNetwork = 2 };
enum class Platform { Android, IPhone, Desktop, Editor };

// Device services: network reachability, vibration, platform, local time, GUIDs and memory hooks.
// The backend (or a test script) sets what the device reports.
class Device {
  public:
    using Clock = std::chrono::system_clock;

    explicit Device(Random& random) : random_(random) {}

    // Online until told otherwise (headless runs and tests simulate the network).
    Reachability reachability() const { return reachability_; }
    // What a script or a test says: it wins over the operating system from then on.
    void setReachability(Reachability r) {
        reachability_ = r;
        reachabilitySet_ = true;
    }
    // What the operating system reports (the desktop backend reads it now and then); ignored once
    // setReachability has spoken.
    void reportSystemReachability(Reachability r) {
        if (!reachabilitySet_) reachability_ = r;
    }

    // Phones buzz; the desktop only reports it.
    void vibrate();
    int vibrations() const { return vibrations_; }
    Signal<> vibrated;

    Platform platform() const { return platform_; }
    void setPlatform(Platform p) { platform_ = p; }

    // The local date and time; a test can pin it. It stays from kEarliestDate to kLatestDate
    // whatever the device is set to, so a date far ahead (a player moving the phone's date by
    // centuries) leaves room for every duration added to it or taken between two dates.
    Clock::time_point now() const { return inRange(pinnedNow_ ? *pinnedNow_ : Clock::now()); }
    void pinNow(std::optional<Clock::time_point> t) { pinnedNow_ = t ? std::optional(inRange(*t)) : t; }

    // 1970-01-01 00:00:00 and 2200-01-01 00:00:00 UTC.
    static constexpr Clock::time_point kEarliestDate{};
    static constexpr Clock::time_point kLatestDate{std::chrono::seconds(7'258'118'400)};
    // `date` limited to the range above.
    static Clock::time_point inRange(Clock::time_point date);
    // `date` moved by `by` (either way), limited to the range: no jump, however far, overflows.
    static Clock::time_point moved(Clock::time_point date, std::chrono::microseconds by);

    // A new random GUID in its standard text form, lower case: 8-4-4-4-12 hex digits, version 4.
    std::string newGuid();

    // Memory hooks: the game asks for a collection or for unused assets to be dropped.
    void collectGarbage();
    void unloadUnusedAssets();
    int garbageCollections() const { return collections_; }
    int assetUnloads() const { return unloads_; }
    Signal<> memoryReleased;

  private:
    Random& random_;
    Reachability reachability_ = Reachability::ViaLocalNetwork;
    bool reachabilitySet_ = false;
    Platform platform_ = Platform::Desktop;
    std::optional<Clock::time_point> pinnedNow_;
    int vibrations_ = 0;
    int collections_ = 0;
    int unloads_ = 0;
};

}  // namespace engine
