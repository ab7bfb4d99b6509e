#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/WorldInstance.hpp"
#include "engine/device/Device.hpp"

namespace engine {
class SceneObject;
}

// A self-contained variant of the connectivity checker: on every change of reachability it pauses
// or resumes play and the drag input itself, hides or restores the medium-rectangle ad, and shows
// its own dialog while offline. It starts from "not connected", so a first check online resumes once.
class SystemCheck : public engine::Component {
  public:
    static inline engine::WorldInstance<SystemCheck> instance;

    engine::Platform platformDevice = engine::Platform::Desktop;
    float _frequency = 1.0f;
    std::string _fps;
    bool _showFPS = false;
    bool _isConnectInternet = false;
    engine::Handle<engine::SceneObject> _internetDailog;
    bool _isShowInternetDailog = false;

    bool IsConnectInternet() const { return _isConnectInternet; }
    void InternetChecking();
    bool IsMobileDevice();
    engine::Routine FPS();
    // The dialog button's action; it offers nothing yet.
    void GoToWifiSetting() {}

    void onCreate() override;
    void onFirstFrame() override;
    void onAfterFrame() override;
    void onOverlay(engine::Overlay& overlay) override;
    void onDestroy() override;
};
