#pragma once

namespace engine {

class Random;

// Device services: reachability, vibration, platform, local time, GUIDs, memory hooks.
class Device {
public:
    explicit Device(Random& random) : random_(random) {}

private:
    Random& random_;
};

}  // namespace engine
