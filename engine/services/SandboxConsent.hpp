#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "engine/services/ConsentService.hpp"
#include "engine/services/SandboxViews.hpp"

namespace engine {

class SandboxStage;

// The consent SDK of every build without a real one, and of the tests. Each information update
// takes the next queued outcome, first in first out (default: no form is required and ads may be
// requested); the outcome also decides what the form does. A required form is a full-screen test
// panel ("TestConsentForm", buttons "TestConsentAccept" and "TestConsentDecline") that the player
// answers in the window; headless the outcome answers it after its S real seconds, unless a tap
// answers first. Records "service" records named "consent": "started", "form_shown", "form_closed",
// "ready" (ads may be requested) and "failed" (with "error").
class SandboxConsent final : public ConsentService {
  public:
    struct Outcome {
        enum class Kind { NotRequired, FormAccept, FormDecline, InfoError, FormError, Never };
        Kind kind = Kind::NotRequired;
        double seconds = kDefaultFormSeconds;  // FormAccept, FormDecline: how long the form stays up
    };
    static constexpr double kDefaultFormSeconds = 1;

    explicit SandboxConsent(SandboxStage& stage) : stage_(stage) {}
    ~SandboxConsent() override;

    // Taken by the next information update.
    void queueOutcome(Outcome outcome) { outcomes_.push_back(outcome); }

    void requestInfoUpdate(const RequestParameters& parameters, Completion done) override;
    void loadAndShowFormIfRequired(Completion done) override;
    bool canRequestAds() const override { return canRequestAds_; }
    void update() override;

    // The parameters of the last update; none before one.
    const std::optional<RequestParameters>& lastParameters() const { return parameters_; }
    bool formShown() const { return form_.has_value(); }

  private:
    struct Pending {
        std::uint64_t askedInFrame = 0;
        std::optional<FormError> error;
        bool info = false;       // an information update (else a form's completion)
        bool allowsAds = false;  // what canRequestAds says once it is delivered
        Completion done;
    };
    struct Form {
        std::uint64_t askedInFrame = 0;
        bool up = false;
        bool accept = false;           // the outcome's answer
        double seconds = 0;            // how long the outcome leaves it up
        double shownAt = 0;            // real time
        std::optional<bool> answered;  // by the player, taken in the next update
        SandboxViews::Id view = 0;
        std::uint64_t cover = 0;
        Completion done;
    };

    void later(Pending p);
    void showForm();
    void closeForm(bool accept);

    SandboxStage& stage_;
    std::deque<Outcome> outcomes_;
    std::optional<Outcome> current_;  // the outcome of the last update, for its form
    std::optional<RequestParameters> parameters_;
    std::vector<Pending> pending_;
    std::optional<Form> form_;
    bool canRequestAds_ = false;
};

}  // namespace engine
