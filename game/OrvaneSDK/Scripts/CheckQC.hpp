#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Signal.hpp"
#include "engine/core/WorldInstance.hpp"

// The ads start-up gate: seeds the stored "hien_qc" on the first launch, waits for the analytics
// manager's first fetch-outcome signal and then runs the consent flow, whose go-ahead starts the
// mediation. Acts once per process. Its object survives scene changes.
class CheckQC : public engine::Component {
  public:
    // The live gate.
    static inline engine::WorldInstance<CheckQC> Instance;

    // The value "hien_qc" gets on the first launch (until a fetch stores the remote one).
    bool _isEnableQC = false;
    // Set on creation; nothing reads it.
    bool _isAndroidPlatform = true;

    // Starts the consent flow: the mediation starts when consent allows ads, and the game clock
    // stops while a consent form may be up.
    void CheckQCState();

    void onCreate() override;
    void onDestroy() override;

  private:
    void OnRemoteConfigFetched(int state);

    engine::Signal<int>::Id _subscription = 0;
};
