/*
 * Keeps one registered checker that re-reads reachability after the frame and samples the frame
 * rate in a background routine. The routine writes its text into _fps, and the overlay pass draws
 * that text while showFPS is on, so hiding the readout does not stop the sampling. Sampling and
 * drawing are static and take their state as arguments, so another component can run them on its
 * own fields.
 */
#include "Scripts/System/CheckSystem.hpp"

#include <charconv>
#include <cmath>

#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Overlay.hpp"

void CheckSystem::onCreate() {
    engine().clock().setTargetFrameRate(60);
    if (instance && instance.get() != this) {
        engine().destroy(object());
        return;
    }
    instance = this;
}

void CheckSystem::onDestroy() {
    // A rejected duplicate must not clear the handle to the registered checker.
    if (instance.get() == this) instance.reset();
}

void CheckSystem::onFirstFrame() {
    startRoutine(FPS());
}

void CheckSystem::onAfterFrame() {
    CheckInternetConnection();
}

bool CheckSystem::IsMobileDevice() {
    platformDevice = engine().device().platform();
    return platformDevice == engine::Platform::Android || platformDevice == engine::Platform::IPhone;
}

void CheckSystem::CheckInternetConnection() {
    if (engine().device().reachability() != engine::Reachability::NotReachable) {
        isConnectInternet = true;
    } else {
        engine::Log::info("Error. Check internet connection!");
        isConnectInternet = false;
    }
}

void CheckSystem::FpsText(double framesPerSecond, std::string& out) {
    // nearbyint rounds ties to even in the default rounding mode.
    const long rate = std::lrint(std::nearbyint(framesPerSecond));
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, rate).ptr;
    out.assign("FPS: ").append(digits, end);
}

// The routine holds references, so the engine, frequency and fps must outlive it.
engine::Routine CheckSystem::SampleFps(engine::Engine& eng, const float& frequency, std::string& fps) {
    for (;;) {
        const auto frames = eng.clock().frameCount();
        const double since = eng.clock().realTime();
        co_await engine::WaitSeconds{frequency};
        // The measured time is the divisor, not the requested wait: 90 frames in 1.5 s give 60.
        const double elapsed = eng.clock().realTime() - since;
        if (elapsed > 0) FpsText(static_cast<double>(eng.clock().frameCount() - frames) / elapsed, fps);
    }
}

void CheckSystem::DrawFps(engine::Engine& eng, engine::Overlay& overlay, const std::string& fps) {
    const float width = static_cast<float>(eng.screen().width());
    overlay.label(glm::vec4(width - 250.0f, 10.0f, 150.0f, 50.0f), fps, 50);
}

engine::Routine CheckSystem::FPS() {
    return SampleFps(engine(), _frequency, _fps);
}

void CheckSystem::onOverlay(engine::Overlay& overlay) {
    if (showFPS) DrawFps(engine(), overlay, _fps);
}
