#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/SandboxViews.hpp"

namespace engine {

class GameClock;
class SceneObject;
class Trace;

// What the sandboxes of one world share: the trace they record to, the engine's clock, the device's
// local wall clock, the views that put their ads on the screen, and which full-screen view covers
// the game. Main thread only.
class SandboxStage {
  public:
    using WallClock = std::function<std::chrono::system_clock::time_point()>;
    using CoverId = std::uint64_t;

    SandboxStage(Trace& trace, const GameClock& clock);
    ~SandboxStage();
    SandboxStage(const SandboxStage&) = delete;
    SandboxStage& operator=(const SandboxStage&) = delete;

    Trace& trace() const { return trace_; }
    const GameClock& clock() const { return clock_; }

    // The device's local date and time (the engine hands over its device's pinned clock).
    std::chrono::system_clock::time_point now() const { return wallClock_(); }
    void setWallClock(WallClock wallClock);

    // Null when nothing is drawn; the outcomes' timers run all the same.
    SandboxViews* views() const { return views_.get(); }
    void setViews(std::unique_ptr<SandboxViews> views) { views_ = std::move(views); }

    // In the window the player closes full-screen views (a close button, a rewarded one's after its
    // countdown); headless the outcomes' timers close them, and a tap on the close button sooner.
    bool playerCloses() const { return playerCloses_; }
    void setPlayerCloses(bool on) { playerCloses_ = on; }

    // A full-screen view covers the game from cover() to uncover(); `what` reads "the rewarded ad".
    CoverId cover(std::string what);
    void uncover(CoverId id);
    // What covers the game now (the latest), if anything.
    std::optional<std::string> coveredBy() const;

    // A full-screen ad takes the app's focus while it shows and gives it back as it closes, as its
    // own activity does on a phone. The handler (the engine's) hears the first take as true and the
    // last give-back as false; nothing while no handler is set.
    using FocusHandler = std::function<void(bool taken)>;
    void setFocusHandler(FocusHandler handler) { focusHandler_ = std::move(handler); }
    void takeFocus();
    // `tell` false: the ad goes away with the sandbox (shutdown), and nobody is left to tell.
    void giveFocusBack(bool tell = true);
    bool focusTaken() const { return focusTakers_ > 0; }
    bool isSandboxView(const SceneObject& object) const { return views_ && views_->owns(object); }

    // An "ad" trace record: "format", "what", then "stage" (load or show) when given, then
    // "placement" when the game named one.
    void recordAd(std::string_view format, std::string_view what, std::string_view stage = {},
                  std::string_view placement = {}) const;

  private:
    Trace& trace_;
    const GameClock& clock_;
    WallClock wallClock_;
    std::unique_ptr<SandboxViews> views_;
    std::vector<std::pair<CoverId, std::string>> covers_;
    CoverId nextCover_ = 1;
    FocusHandler focusHandler_;
    int focusTakers_ = 0;
    bool playerCloses_ = false;
};

}  // namespace engine
