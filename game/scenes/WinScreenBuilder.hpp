#pragma once

namespace engine {
class SceneObject;
}

class ContentLibrary;
class UIManager;
class WinGameUI;
struct UserSO;

// The win screen `winGamePanel` on the game canvas: the turning sun rays behind the prize case,
// the prize bar with its percentage, the level money, `unlockByAdsButton` and `noThanksButton`,
// and the case's coin burst and money rain. Built inactive; the screen manager shows it.
class WinScreenBuilder {
  public:
    explicit WinScreenBuilder(ContentLibrary& library) : library_(library) {}

    WinGameUI& Build(engine::SceneObject& canvas, UIManager& screens, UserSO& user);

  private:
    ContentLibrary& library_;
};
