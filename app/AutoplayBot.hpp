#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "Scripts/DataAssets/SCREEN_CODE.hpp"
#include "app/HumanModel.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Engine;
}
class LevelProbe;

namespace glasswalk {

// Plays the game as a person would, through the same input a person uses: it taps `tapToPlay`
// with the button press of the script's `tap`, then holds mouse button 0 (on a phone, a finger)
// and moves it
// so the drag value reaches the next section's target before the section arrives, with the
// reactions, move times, misses and lapses of its HumanModel. It reads the level only through a
// LevelProbe, what a player sees. Each level attempt ends with a "bot" trace record. Between
// attempts it moves through the screens as a person in a hurry does: after a win no thanks on the
// win screen and on the bonus screen, after a loss the free replay once the lose screen offers it.
//
// The backend calls beforeFrame() once a frame, after the frame's input has opened and before the
// engine's frame runs, in place of the real pointer.
class AutoplayBot {
  public:
    // The seed is the run's; the bot draws from a generator of its own seeded by it, so the game's
    // own draws are the same with or without the bot.
    AutoplayBot(engine::Engine& engine, double skill, std::uint64_t seed);

    void beforeFrame();
    // Level attempts that have ended.
    int attemptsEnded() const { return attemptsEnded_; }
    // The last attempt that ended was won.
    bool lastWon() const { return lastWon_; }

  private:
    enum class Phase { Idle, Reach, Press, Move };
    struct Attempt {
        bool open = false;
        std::string asset;
        std::int32_t map = 0;
        std::int32_t level = 0;
        std::int32_t sections = 0;
    };

    void Steer(float value, float target, float tolerance, double now);
    void StartMove(float value, double now);
    void StepMove();
    void Release();
    // The hand: mouse button 0 and the pointer, or on a phone the first finger.
    void HandDown(glm::vec2 at);
    void HandMove(glm::vec2 at);
    glm::vec2 HandAt() const;
    glm::vec2 PressPoint(float value) const;
    float ScreenWidth() const;

    engine::Engine& engine_;
    HumanModel human_;
    engine::Handle<LevelProbe> probe_;
    Attempt attempt_;
    int attemptsEnded_ = 0;
    bool lastWon_ = false;
    bool tapPlanned_ = false;
    double tapAt_ = 0.0;
    // The screen whose button the bot is about to tap, and when.
    SCREEN_CODE screenSeen_ = SCREEN_CODE::HOME;
    double screenTapAt_ = 0.0;
    // The section being aimed at, where, and when the next act may come.
    std::int32_t aimedFor_ = -1;
    float aim_ = 0.5f;
    double actAt_ = 0.0;
    int corrections_ = 0;
    Phase phase_ = Phase::Idle;
    bool held_ = false;
    bool finger_ = false;
    glm::vec2 fingerAt_{0.0f};
    glm::vec2 anchor_{0.0f};  // pixels: where the button went down
    float anchorValue_ = 0.5f;
    glm::vec2 moveFrom_{0.0f}, moveTo_{0.0f};
    int moveFrame_ = 0, moveFrames_ = 0;
};

}  // namespace glasswalk
