#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/WorldInstance.hpp"
#include "engine/device/Device.hpp"

// Watches the network every frame and publishes it in one flag (play needs a connection), caps the
// frame rate at 60, tells whether the game runs on a phone, and can show a frame-rate readout.
class CheckSystem : public engine::Component {
  public:
    static inline engine::WorldInstance<CheckSystem> instance;

    engine::Platform platformDevice = engine::Platform::Desktop;
    float _frequency = 1.0f;
    std::string _fps;
    bool showFPS = false;
    bool isConnectInternet = false;
    bool isTest = false;

    // Stores the platform in platformDevice; true on Android and iPhone.
    bool IsMobileDevice();
    void CheckInternetConnection();
    engine::Routine FPS();
    // "FPS: {0}" with the rate rounded to the nearest integer, ties to even, into `out` (in the
    // room it has, so the readout's refresh does not allocate).
    static void FpsText(double framesPerSecond, std::string& out);
    // The readout that both connectivity checkers keep: every `frequency` seconds (read anew each
    // time) the frame rate since the last sample goes into `fps` ...
    static engine::Routine SampleFps(engine::Engine& eng, const float& frequency, std::string& fps);
    // ... and this draws it at the top right.
    static void DrawFps(engine::Engine& eng, engine::Overlay& overlay, const std::string& fps);

    void onCreate() override;
    void onFirstFrame() override;
    void onAfterFrame() override;
    void onOverlay(engine::Overlay& overlay) override;
    void onDestroy() override;
};
