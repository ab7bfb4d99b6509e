#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/services/SandboxAdOutcome.hpp"
#include "engine/services/SandboxViews.hpp"

namespace engine {

class SandboxStage;

// One full-screen test ad from its show call to its last step: the timed steps of its outcome, its
// panel (title, a countdown, the close button "TestAdClose") and its cover over the game from
// opened to closed. The ad sandboxes make one per show and hand each step to the game as it comes.
//
// While on show it holds the app's focus (SandboxStage::takeFocus), as a phone's ad activity does:
// the focus goes as the game has heard the ad open and comes back once it has heard it close.
//
// Steps come in update(), never in the frame of the show call. In the window the player closes the
// ad (the plan's timed close is dropped); headless the timed close does, or a tap on the close
// button first. Steps still to come when it closes are dropped, then the after-close steps follow.
class SandboxFullScreenAd : public Tracked {
  public:
    enum class Step { Opened, Paid, Clicked, Rewarded, Closed, ShowFailed };
    struct Timed {
        double at = 0;  // real seconds
        Step step = Step::Opened;
    };
    struct Plan {
        std::vector<Timed> steps;       // after the show call, in order; a Closed here is the timed close
        std::vector<Timed> afterClose;  // after the close, whoever closed it
        double closeButtonAt = 0;       // the close button shows this long after the show
    };
    using Deliver = std::function<void(Step)>;

    // The steps of a show outcome (Close, Click, NoClose, FailShow, PaidNoInfo, Reward, CloseEarly,
    // RewardAfterClose, Twice; Unavailable at a show fails it).
    static Plan planFor(const SandboxAdOutcome& outcome);

    // `format` names the panel ("TestAd_app_open"), `label` reads in its caption and in what covers
    // the game ("app open": "Test ad: app open", "the app open ad").
    SandboxFullScreenAd(SandboxStage& stage, std::string_view format, std::string label, Plan plan,
                        Deliver deliver);
    ~SandboxFullScreenAd() override;
    SandboxFullScreenAd(const SandboxFullScreenAd&) = delete;
    SandboxFullScreenAd& operator=(const SandboxFullScreenAd&) = delete;

    void update();
    // Opened and not yet closed: it covers the game.
    bool onShow() const { return opened_ && !closed_; }
    bool finished() const;

  private:
    void open();
    void close();
    void countDown();
    void takeFocus();
    void giveFocusBack();

    SandboxStage& stage_;
    std::string name_;
    std::string label_;
    Plan plan_;
    Deliver deliver_;
    std::uint64_t shownInFrame_;
    double shownAt_;
    double closedAt_ = 0;
    std::size_t next_ = 0;
    std::size_t nextAfterClose_ = 0;
    bool opened_ = false;
    bool closed_ = false;
    bool failed_ = false;
    bool closeAsked_ = false;
    bool buttonShown_ = false;
    bool holdsFocus_ = false;
    int countdownShown_ = -1;
    std::optional<SandboxViews::Id> view_;
    std::optional<std::uint64_t> cover_;
};

}  // namespace engine
