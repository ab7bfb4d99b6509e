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

    Reachability reachability() const { return reachability_; }
    void setReachability(Reachability r) { reachability_ = r; }

    // Phones buzz; the desktop only reports it.
    void vibrate();
    int vibrations() const { return vibrations_; }
    Signal<> vibrated;

    Platform platform() const { return platform_; }
    void setPlatform(Platform p) { platform_ = p; }

    // The local date and time; a test can pin it.
    Clock::time_point now() const { return pinnedNow_ ? *pinnedNow_ : Clock::now(); }
    void pinNow(std::optional<Clock::time_point> t) { pinnedNow_ = t; }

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
    Platform platform_ = Platform::Desktop;
    std::optional<Clock::time_point> pinnedNow_;
    int vibrations_ = 0;
    int collections_ = 0;
    int unloads_ = 0;
};

}  // namespace engine
