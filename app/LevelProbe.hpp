#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Scripts/DataAssets/AnimationName.hpp"
#include "Scripts/DataAssets/PlayerState.hpp"
#include "Scripts/DataAssets/SCREEN_CODE.hpp"
#include "content/TrackData.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class SceneObject;
}

// What a player sees of the level on show, for the autoplay bot: the mode and animation, whether
// play runs, the next section to meet (its kind, the drag value that clears it, how far ahead it
// is), the start control and the outcome. It changes nothing in the game: it only reads the
// map manager, the track and the user asset, and listens to the hub for wins and losses.
class LevelProbe : public engine::Component {
  public:
    struct View {
        bool ready = false;  // a level is on show
        PlayerState mode = PlayerState::WalkState;
        AnimationName animation = AnimationName::Idle;
        bool begun = false;   // play started for this attempt
        bool moving = false;  // the track moves
        bool tapToPlayUp = false;
        bool won = false;
        bool lost = false;
        // The screen on show (the win, bonus and lose screens come between attempts).
        SCREEN_CODE screen = SCREEN_CODE::HOME;
        // The win screen's prize case has begun to open (it ends the screen by itself).
        bool caseOpening = false;
        float value = 0.5f;  // the drag value
        float speed = 0.0f;  // of the track, units per second
        std::string_view asset;
        std::int32_t map = 0;    // 1..20 in its asset
        std::int32_t level = 0;  // the level counter
        std::int32_t sections = 0;
        std::int32_t passed = 0;
        // The next section not passed yet, when there is one.
        bool hasNext = false;
        TrackData::Kind nextKind = TrackData::Kind::Unknown;
        std::int32_t nextIndex = 0;  // from 0
        float nextTarget = 0.5f;
        float nextDistance = 0.0f;  // along the track, from the character
    };

    View Read();

    void onFrame() override;
    void onDestroy() override;

  private:
    void Listen();
    void OnEnter() { won_ = lost_ = false; }
    void OnWin() { won_ = true; }
    void OnLose() { lost_ = true; }
    engine::SceneObject* TapToPlay();
    const TrackData* Track(const std::string& path);

    bool listening_ = false;
    bool won_ = false;
    bool lost_ = false;
    engine::Handle<engine::SceneObject> tapToPlay_;
    std::string trackPath_;
    std::shared_ptr<const TrackData> track_;
};
