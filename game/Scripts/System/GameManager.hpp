#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/WorldInstance.hpp"

namespace engine {
class Image;
class SceneLoad;
class SceneObject;
}  // namespace engine

struct UserSO;

// The first component of the game to run. It shows the loading screen, loads the game scene on
// top of the boot scene while the bar fills, and ends the loading once the scene is in and the
// loading time is over (the ads layer may end it early with EndLoading, or hold it while an
// app-open ad is up). Then it enables input and announces the first level. Afterwards it keeps
// the counters the screens share and the latch that makes the start control start play once a level.
class GameManager : public engine::Component {
  public:
    static inline engine::WorldInstance<GameManager> instance;

    UserSO* userSO = nullptr;
    std::int32_t _currentSceneIndex = 0;
    // True from the start of play until the next level entry or continue.
    bool _isGameBegin = false;
    // The level number shown and reported: 1-based, unbounded, saved.
    std::int32_t LevelCurrent = 0;
    // The level reward the bonus screen shows.
    std::int32_t MoneyRecevieInLevel = 0;
    // Prize-case progress in percent: +30 a win, back to 0 when the case opens.
    std::int32_t PercentPrize = 0;
    bool IsSettingOpen = false;
    engine::Handle<engine::SceneObject> loadingPanel;
    engine::Handle<engine::Image> loadingBar;
    // Minimum loading time, seconds.
    float timeLoading = 1.0f;
    // While true the loading timer runs (and an app-open ad may show).
    bool isLoading = true;
    float _timer = 0.0f;
    float _totalPercent = 0.0f;
    engine::Handle<engine::SceneObject> internetCheck;
    engine::Handle<engine::SceneObject> nativeAds;

    void LoadGameScene();
    engine::Routine LoadScene(std::int32_t buildIndex);
    void ActivateTransientScene(engine::SceneLoad& op);
    // The loading ends as soon as the scene is loaded.
    void EndLoading();
    // Starts play once per level: raises the begin-play event, and latches only if it ran (online).
    void BeginToPlay();
    void ResetIsGameBegin() { _isGameBegin = false; }
    bool IsGameBegin() const { return _isGameBegin; }
    // "007", "042", "123": at least three digits.
    static std::string GetLevelString(std::int32_t index);
    float GetRatioOfScreen() const;
    void FirebaseStartLevelEvent();
    void FirebaseWinLevelEvent();
    void AddEvent();
    // The loading has ended and the first level has been entered.
    bool IsLoadingDone() const { return loadingDone_; }

    void onCreate() override;
    void onFirstFrame() override;
    void onFocus(bool focused) override;
    void onDestroy() override;

  private:
    bool loadingDone_ = false;
    // The focus went to a full-screen ad of the game's own; its return shows no dialog.
    bool _focusLostToAd = false;
};
