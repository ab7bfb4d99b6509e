#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/WorldInstance.hpp"
#include "engine/services/ConsentService.hpp"

// Runs the privacy-consent flow once: updates the consent information, shows the consent form when
// one is required (with the game paused around it), and lets the ads start when consent allows
// them or when the consent SDK failed. Its object survives scene changes.
class UMPManager : public engine::Component {
  public:
    using Callback = std::function<void()>;

    // The live consent manager.
    static inline engine::WorldInstance<UMPManager> Instance;

    // Ask for the consent information with debug settings (geography "EEA", _testDeviceIds).
    bool _isDebug = false;
    std::vector<std::string> _testDeviceIds;

    // Stores the callbacks, then runs Init(). callback: ads may start; pauseFunc: a consent form
    // may appear; resumeFunc: the form is gone.
    void InitUMP(Callback callback, Callback pauseFunc, Callback resumeFunc);
    // Requests the consent information.
    void Init();
    void PauseGame();
    void ResumeGame();

    void onCreate() override;
    void onDestroy() override;

  private:
    void OnConsentInfoUpdated(const std::optional<engine::ConsentService::FormError>& error);
    void OnConsentFormDone(const std::optional<engine::ConsentService::FormError>& error);

    Callback _callback;
    Callback _pauseFunc;
    Callback _resumeFunc;
};
