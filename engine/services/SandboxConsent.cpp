/*
 * Plays a consent flow from queued outcomes. An information update takes an outcome and keeps it
 * in current_, and a later form call reads current_ to choose between putting up a form, failing,
 * or completing without one. Completions wait in pending_ and the form in form_; update() moves
 * both on, so the game's callbacks run from there and not inside its requests. Permission for ads
 * changes only when a form closes or when a pending answer that allows ads is delivered.
 */
#include "engine/services/SandboxConsent.hpp"

#include <utility>

#include "engine/core/GameClock.hpp"
#include "engine/core/Trace.hpp"
#include "engine/services/SandboxStage.hpp"
#include "engine/services/TakeDue.hpp"

namespace engine {

namespace {

using Kind = SandboxConsent::Outcome::Kind;

}  // namespace

// A form still waiting or on show is dropped without calling its `done`.
SandboxConsent::~SandboxConsent() {
    if (form_) {
        if (SandboxViews* views = stage_.views()) views->close(form_->view);
        stage_.uncover(form_->cover);
    }
}

// The frame stamp keeps update() from delivering the entry in the frame that asked for it.
void SandboxConsent::later(Pending p) {
    p.askedInFrame = stage_.clock().frameCount();
    pending_.push_back(std::move(p));
}

void SandboxConsent::requestInfoUpdate(const RequestParameters& parameters, Completion done) {
    Outcome outcome;
    if (!outcomes_.empty()) {
        outcome = outcomes_.front();
        outcomes_.pop_front();
    }
    parameters_ = parameters;
    // Kept even when the update never answers, so a form call after a Never outcome completes
    // without an error.
    current_ = outcome;
    stage_.trace().record("service", "name", "consent", "what", "started");
    if (outcome.kind == Kind::Never) return;
    Pending p;
    p.info = true;
    p.done = std::move(done);
    if (outcome.kind == Kind::InfoError)
        p.error = FormError{1, "the sandbox could not update the consent information"};
    // A form outcome leaves this false: the update succeeds, but ads wait for the answer to the
    // form.
    p.allowsAds = outcome.kind == Kind::NotRequired;
    later(std::move(p));
}

void SandboxConsent::loadAndShowFormIfRequired(Completion done) {
    // The form does not use up the outcome, so a further call after it has closed puts it up
    // again.
    const bool formOutcome =
        current_ && (current_->kind == Kind::FormAccept || current_->kind == Kind::FormDecline);
    if (formOutcome && !form_) {
        // It goes up on the next frame, as a loaded form would.
        Form form;
        form.askedInFrame = stage_.clock().frameCount();
        form.accept = current_->kind == Kind::FormAccept;
        form.seconds = current_->seconds;
        form.done = std::move(done);
        form_ = std::move(form);
        return;
    }
    Pending p;
    p.done = std::move(done);
    // With none of these errors, as after NotRequired, the entry completes successfully and no
    // form is shown.
    if (!current_)
        p.error = FormError{2, "the consent information was never requested"};
    else if (current_->kind == Kind::FormError)
        p.error = FormError{3, "the sandbox could not load the consent form"};
    else if (formOutcome)
        p.error = FormError{4, "a consent form is already on show"};
    later(std::move(p));
}

void SandboxConsent::showForm() {
    form_->up = true;
    form_->shownAt = stage_.clock().realTime();
    form_->cover = stage_.cover("the consent form");
    if (SandboxViews* views = stage_.views()) {
        SandboxViews::Panel panel;
        panel.name = "TestConsentForm";
        panel.title = "Consent (test)";
        panel.detail = "Sandbox consent form: allow personalised ads?";
        panel.buttons = {{"TestConsentAccept", "Accept", true, false,
                          [this] {
                              if (form_) form_->answered = true;
                          }},
                         {"TestConsentDecline", "Decline", true, false, [this] {
                              if (form_) form_->answered = false;
                          }}};
        form_->view = views->open(std::move(panel));
    }
    stage_.trace().record("service", "name", "consent", "what", "form_shown");
}

void SandboxConsent::closeForm(bool accept) {
    // The form is moved out and form_ emptied before `done` runs, so `done` may ask for a form
    // again and find the place free.
    Form form = std::move(*form_);
    form_.reset();
    if (SandboxViews* views = stage_.views()) views->close(form.view);
    stage_.uncover(form.cover);
    stage_.trace().record("service", "name", "consent", "what", "form_closed");
    // Assigned rather than only raised: declining takes back a permission given earlier. It comes
    // before `done`, which can then read the new value.
    canRequestAds_ = accept;
    if (accept) stage_.trace().record("service", "name", "consent", "what", "ready");
    if (form.done) form.done(std::nullopt);
}

void SandboxConsent::update() {
    const GameClock& clock = stage_.clock();
    // A form put up here is not checked for an answer until the next call.
    if (form_ && !form_->up && form_->askedInFrame < clock.frameCount()) {
        showForm();
    } else if (form_ && form_->up) {
        // A press is taken here rather than inside it, so the game hears of it inside a frame.
        if (form_->answered)
            closeForm(*form_->answered);
        else if (!stage_.playerCloses() && clock.realTimeReached(form_->shownAt + form_->seconds))
            closeForm(form_->accept);
    }

    // A callback that makes a new request adds to pending_ with this frame's stamp, so its answer
    // waits for a later frame.
    std::vector<Pending> due =
        takeDue(pending_, [&](const Pending& p) { return p.askedInFrame < clock.frameCount(); });
    for (Pending& p : due) {
        if (p.error) {
            stage_.trace().record("service", "name", "consent", "what", "failed", "error", p.error->message);
        } else if (p.info && p.allowsAds && !canRequestAds_) {
            // Set before the callback, and recorded only when ads were not allowed already.
            canRequestAds_ = true;
            stage_.trace().record("service", "name", "consent", "what", "ready");
        }
        if (p.done) p.done(p.error);
    }
}

}  // namespace engine
