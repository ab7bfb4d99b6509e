#include "app/AutoplayBot.hpp"

#include <algorithm>
#include <cmath>

#include "Scripts/Map/WallObstacle.hpp"
#include "Scripts/User/InputController.hpp"
#include "app/LevelProbe.hpp"
#include "app/SceneButtons.hpp"
#include "checker/TrackChecker.hpp"
#include "engine/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Trace.hpp"
#include "engine/device/Device.hpp"
#include "engine/input/Input.hpp"

namespace glasswalk {

namespace {

// The game's own: a pointer move of this much of the view's width changes the drag value by 1; a
// wall takes values this close to its own; a plank leaves this much to spare around its value.
constexpr float kDragWidth = InputController::kDragWidth;
constexpr float kWallTolerance = WallObstacle::kFitTolerance;
constexpr float kWoodTolerance = TrackChecker::kWoodMargin;
// Where the bot holds the pointer: the lower middle, clear of the HUD's buttons.
constexpr float kPointerY = 0.35f;
// Closer than this to the aim, the hand stays still (under a pixel of the drag).
constexpr float kStill = 0.002f;
// A person looks again at most this often when her aim is off.
constexpr int kMaxCorrections = 4;
// The button a hurried player taps on each screen between attempts; none on the others.
const char* ScreenButton(SCREEN_CODE screen) {
    switch (screen) {
        case SCREEN_CODE::WIN:
            return "winGamePanel/noThanksButton";
        case SCREEN_CODE::BONUS:
            return "bonusPanel/noThankButton";
        case SCREEN_CODE::LOSE:
            return "loseGamePanel/noThanksButton";
        default:
            return nullptr;
    }
}
// Keeps the bot's generator apart from the game's, which the run's seed also seeds.
constexpr std::uint64_t kBotStream = 0x9e3779b97f4a7c15ULL;

}  // namespace

AutoplayBot::AutoplayBot(engine::Engine& engine, double skill, std::uint64_t seed)
    : engine_(engine), human_(skill, seed ^ kBotStream) {
    engine::SceneObject& eyes = engine_.createObject("AutoplayBot");
    engine_.keepAcrossScenes(eyes);
    probe_ = eyes.addComponent<LevelProbe>();
    finger_ = engine_.device().platform() == engine::Platform::Android;
}

void AutoplayBot::HandDown(glm::vec2 at) {
    if (finger_) {
        fingerAt_ = at;
        engine_.input().touchEvent(0, engine::TouchPhase::Began, at);
    } else {
        engine_.input().mouseButtonEvent(0, true);
    }
}

void AutoplayBot::HandMove(glm::vec2 at) {
    if (finger_) {
        fingerAt_ = at;
        engine_.input().touchEvent(0, engine::TouchPhase::Moved, at);
    } else {
        engine_.input().mouseMoved(at);
    }
}

glm::vec2 AutoplayBot::HandAt() const {
    return finger_ ? fingerAt_ : engine_.input().mousePosition();
}

float AutoplayBot::ScreenWidth() const {
    return static_cast<float>(engine_.screen().width());
}

glm::vec2 AutoplayBot::PressPoint(float value) const {
    // Pressed where the whole value range stays on the view: 0 at 0.15 of its width, 1 at 0.85.
    const float x = (0.5f - 0.5f * kDragWidth + kDragWidth * value) * ScreenWidth();
    return glm::round(glm::vec2(x, kPointerY * static_cast<float>(engine_.screen().height())));
}

void AutoplayBot::Release() {
    if (held_ && finger_) engine_.input().touchEvent(0, engine::TouchPhase::Ended, fingerAt_);
    if (held_ && !finger_) engine_.input().mouseButtonEvent(0, false);
    held_ = false;
    phase_ = Phase::Idle;
}

void AutoplayBot::beforeFrame() {
    LevelProbe* probe = probe_.get();
    if (!probe) return;
    const LevelProbe::View v = probe->Read();
    if (!v.ready) return;
    const double now = engine_.clock().realTime();

    if (attempt_.open && (v.won || v.lost)) {
        engine_.trace().record("bot", "asset", attempt_.asset, "map", attempt_.map, "level", attempt_.level,
                               "result", v.won ? "win" : "lose", "passed", v.passed, "sections",
                               attempt_.sections);
        attempt_.open = false;
        ++attemptsEnded_;
        lastWon_ = v.won;
        Release();
        return;
    }
    if (const char* button = ScreenButton(v.screen)) {
        // A prize case opening by itself is worth watching: it pays and ends the screen.
        if (v.screen == SCREEN_CODE::WIN && v.caseOpening) return;
        if (v.screen != screenSeen_) {
            screenSeen_ = v.screen;
            screenTapAt_ = now + human_.ReactionSeconds();
        } else if (now >= screenTapAt_) {
            // Refused while the button is hidden (the lose screen's replay comes with its timer),
            // no longer takes taps, or an ad covers the game: she looks again next frame.
            SceneButtons::Press(engine_, button);
        }
        return;
    }
    screenSeen_ = v.screen;
    if (v.tapToPlayUp && !v.begun) {
        if (!tapPlanned_) {
            tapPlanned_ = true;
            tapAt_ = now + human_.ReactionSeconds();
        } else if (now >= tapAt_) {
            tapPlanned_ = false;
            SceneButtons::Press(engine_, "tapToPlay");
        }
        return;
    }
    tapPlanned_ = false;
    if (v.begun && !attempt_.open && !v.won && !v.lost) {
        attempt_ = {true, std::string(v.asset), v.map, v.level, v.sections};
        aimedFor_ = -1;
    }
    if (!attempt_.open || !v.hasNext) return;
    if (v.nextIndex != aimedFor_) {
        // A new obstacle in sight: she takes it in, then aims for it.
        aimedFor_ = v.nextIndex;
        corrections_ = 0;
        aim_ = std::clamp(v.nextTarget + human_.AimError(false), 0.0f, 1.0f);
        actAt_ = now + human_.ReactionSeconds() + human_.LapseSeconds();
    }
    Steer(v.value, v.nextTarget, v.nextKind == TrackData::Kind::Wood ? kWoodTolerance : kWallTolerance, now);
}

void AutoplayBot::Steer(float value, float target, float tolerance, double now) {
    switch (phase_) {
        case Phase::Move:
            StepMove();
            return;
        case Phase::Reach:
            // The pointer is there; the press anchors the current value at it.
            HandDown(anchor_);
            held_ = true;
            anchorValue_ = value;
            phase_ = Phase::Press;
            return;
        case Phase::Press:
            StartMove(value, now);
            return;
        case Phase::Idle:
            break;
    }
    if (now < actAt_) return;
    if (std::fabs(value - target) > tolerance && std::fabs(value - aim_) <= kStill) {
        // She landed off and sees the wall's frame red: another look, another move.
        if (corrections_ >= kMaxCorrections) return;
        ++corrections_;
        aim_ = std::clamp(target + human_.AimError(true), 0.0f, 1.0f);
        actAt_ = now + human_.ReactionSeconds();
        return;
    }
    if (std::fabs(value - aim_) <= kStill) return;
    if (!held_) {
        anchor_ = PressPoint(value);
        phase_ = Phase::Reach;
        // The pointer gets to the press point in a frame of its own; a finger lands there.
        if (!finger_ && engine_.input().mousePosition() != anchor_) {
            engine_.input().mouseMoved(anchor_);
            return;
        }
        Steer(value, target, tolerance, now);
        return;
    }
    StartMove(value, now);
}

void AutoplayBot::StartMove(float value, double now) {
    if (finger_) {
        // A finger at rest re-anchors the drag at its place, with the value it has there.
        anchor_ = fingerAt_;
        anchorValue_ = value;
    }
    moveFrom_ = HandAt();
    const float x = anchor_.x + (aim_ - anchorValue_) * kDragWidth * ScreenWidth();
    moveTo_ = glm::vec2(std::round(std::clamp(x, 0.0f, ScreenWidth())), moveFrom_.y);
    const double seconds = human_.MovementSeconds(aim_ - value);
    moveFrames_ = std::max(1, static_cast<int>(std::lround(seconds * 60.0)));
    moveFrame_ = 0;
    phase_ = Phase::Move;
    actAt_ = now;
    StepMove();
}

void AutoplayBot::StepMove() {
    ++moveFrame_;
    // A smooth hand: the minimum-jerk profile, on whole pixels so every step the drag reads moves
    // at least one (smaller ones fall in its dead zone).
    const float s = static_cast<float>(moveFrame_) / static_cast<float>(moveFrames_);
    const float eased = s * s * s * (10.0f + s * (-15.0f + 6.0f * s));
    const glm::vec2 at = glm::round(moveFrom_ + (moveTo_ - moveFrom_) * eased);
    if (at != HandAt()) HandMove(at);
    if (moveFrame_ >= moveFrames_) phase_ = Phase::Idle;
}

}  // namespace glasswalk
