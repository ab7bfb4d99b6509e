/*
 * Turns a show outcome into a timetable of steps and plays it against the stage's real-time clock.
 * The constructor stamps the frame and time of the show, and update() then hands each due step to
 * the callback, moving the panel, the cover and the focus along with it. A close comes from a
 * timed step or from the button, whose tap only sets a flag that update() reads.
 */
#include "engine/services/SandboxFullScreenAd.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameClock.hpp"
#include "engine/services/SandboxStage.hpp"

namespace engine {

// Times in the first list count from the show call, those in the second from the close. Reward
// with 5 seconds gives Opened and Paid at 0, Rewarded and Closed at 5 in that order, and a close
// button at 5.
SandboxFullScreenAd::Plan SandboxFullScreenAd::planFor(const SandboxAdOutcome& outcome) {
    using Kind = SandboxAdOutcome::Kind;
    const double s = outcome.seconds;
    const Timed opened{0, Step::Opened}, paid{0, Step::Paid};
    switch (outcome.kind) {
        case Kind::Close:
            return {{opened, paid, {s, Step::Closed}}, {}, 0};
        case Kind::Click:
            return {{opened, paid, {0.5, Step::Clicked}, {1, Step::Closed}}, {}, 0};
        case Kind::NoClose:
            return {{opened, paid}, {}, 0};
        case Kind::Reward:
            return {{opened, paid, {s, Step::Rewarded}, {s, Step::Closed}}, {}, s};
        case Kind::CloseEarly:
            return {{opened, paid, {1, Step::Closed}}, {}, 0};
        case Kind::RewardAfterClose:
            return {{opened, paid, {1, Step::Closed}}, {{s, Step::Rewarded}}, 0};
        case Kind::Twice:
            return {{opened, paid, {1, Step::Rewarded}, {1, Step::Rewarded}, {1, Step::Closed}}, {}, 1};
        case Kind::PaidNoInfo:
            return {{opened, paid, {1, Step::Closed}}, {}, 0};
        // Load kinds land here too, so an outcome not meant for a show fails it without opening a
        // panel.
        default:
            return {{{0, Step::ShowFailed}}, {}, 0};
    }
}

SandboxFullScreenAd::SandboxFullScreenAd(SandboxStage& stage, std::string_view format, std::string label,
                                         Plan plan, Deliver deliver)
    : stage_(stage),
      name_("TestAd_" + std::string(format)),
      label_(std::move(label)),
      plan_(std::move(plan)),
      deliver_(std::move(deliver)),
      shownInFrame_(stage.clock().frameCount()),
      shownAt_(stage.clock().realTime()) {
    if (stage_.playerCloses())
        std::erase_if(plan_.steps, [](const Timed& t) { return t.step == Step::Closed; });
}

SandboxFullScreenAd::~SandboxFullScreenAd() {
    // close() resets both ids, so an ad that has closed releases nothing twice here.
    if (view_)
        if (SandboxViews* views = stage_.views()) views->close(*view_);
    if (cover_) stage_.uncover(*cover_);
    // Closed but gone before it could give the focus back: the game still hears it. One still on
    // show goes away with the sandbox, and nobody is left to tell.
    if (holdsFocus_) stage_.giveFocusBack(/*tell=*/closed_);
}

bool SandboxFullScreenAd::finished() const {
    // After RewardAfterClose with 3 seconds, the ad stays unfinished for 3 seconds past its close,
    // until the reward is delivered.
    return failed_ || (closed_ && nextAfterClose_ >= plan_.afterClose.size());
}

void SandboxFullScreenAd::open() {
    opened_ = true;
    cover_ = stage_.cover("the " + label_ + " ad");
    SandboxViews* views = stage_.views();
    // Without views the cover still stands, but there is no button, so only a timed step can close
    // the ad.
    if (!views) return;
    SandboxViews::Panel panel;
    panel.name = name_;
    panel.title = "Test ad: " + label_;
    SandboxViews::Button closeButton{"TestAdClose", "Close", false, true,
                                     [self = Handle<SandboxFullScreenAd>(this)] {
                                         // Taken in the next update, so the game hears of it inside a frame.
                                         if (self) self->closeAsked_ = true;
                                     }};
    panel.buttons.push_back(std::move(closeButton));
    view_ = views->open(std::move(panel));
    countDown();
}

void SandboxFullScreenAd::takeFocus() {
    if (holdsFocus_) return;
    holdsFocus_ = true;
    stage_.takeFocus();
}

void SandboxFullScreenAd::giveFocusBack() {
    if (!holdsFocus_) return;
    holdsFocus_ = false;
    stage_.giveFocusBack();
}

void SandboxFullScreenAd::countDown() {
    if (buttonShown_ || !opened_ || closed_) return;
    // The wait runs from the show call, not from the opening a frame or more later.
    const double left = shownAt_ + plan_.closeButtonAt - stage_.clock().realTime();
    SandboxViews* views = stage_.views();
    if (left <= GameClock::kSlack) {
        buttonShown_ = true;
        if (views && view_) {
            views->showButton(*view_, 0, true);
            views->setDetail(*view_, "Sandbox ad: close it to go back to the game");
        }
        return;
    }
    // Rounds up, so 4.2 seconds left reads as 5, while the slack keeps a hair over 4 from doing
    // so. The caption is rewritten only when this number changes.
    const int seconds = static_cast<int>(std::ceil(left - GameClock::kSlack));
    if (seconds != countdownShown_ && views && view_) {
        countdownShown_ = seconds;
        views->setDetail(*view_, "Close in " + std::to_string(seconds) + " s");
    }
}

// Runs before Closed is delivered, so the handler already finds onShow() false and the cover gone;
// the focus is still held then.
void SandboxFullScreenAd::close() {
    closed_ = true;
    closedAt_ = stage_.clock().realTime();
    if (view_)
        if (SandboxViews* views = stage_.views()) views->close(*view_);
    view_.reset();
    if (cover_) stage_.uncover(*cover_);
    cover_.reset();
}

void SandboxFullScreenAd::update() {
    const GameClock& clock = stage_.clock();
    // Even steps timed at 0 wait for a later frame than the show call.
    if (clock.frameCount() <= shownInFrame_ || finished()) return;
    // Handles keep this safe: a step's handler may destroy what owns it only through the owner,
    // which removes finished ads after the pass.
    const Handle<SandboxFullScreenAd> self(this);
    // A long frame delivers every step that fell due, in order, until one closes or fails the ad.
    while (!closed_ && !failed_ && next_ < plan_.steps.size() &&
           clock.realTimeReached(shownAt_ + plan_.steps[next_].at)) {
        const Step step = plan_.steps[next_++].step;
        if (step == Step::Opened) open();
        if (step == Step::ShowFailed) failed_ = true;
        if (step == Step::Closed) close();
        deliver_(step);
        if (!self) return;
        // The game hears of the ad first, then of the focus: a return from an ad it knows closed.
        if (step == Step::Opened) takeFocus();
        if (step == Step::Closed) giveFocusBack();
        if (!self) return;
    }
    // Comes after the timed steps, so a reward due in the same frame as the tap is delivered
    // before the close.
    if (closeAsked_ && opened_ && !closed_) {
        close();
        deliver_(Step::Closed);
        if (!self) return;
        giveFocusBack();
        if (!self) return;
    }
    countDown();
    // Steps at 0 seconds follow in the same pass as the close.
    while (closed_ && nextAfterClose_ < plan_.afterClose.size() &&
           clock.realTimeReached(closedAt_ + plan_.afterClose[nextAfterClose_].at)) {
        deliver_(plan_.afterClose[nextAfterClose_++].step);
        if (!self) return;
    }
}

}  // namespace engine
