#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Service.hpp"

namespace engine {

// The privacy-consent SDK: update the consent information, show the consent form when one is
// required, and say whether ads may be requested.
//
// Contract (every call on the main thread, from game components):
// - requestInfoUpdate: `done` runs at most once, on a later frame, never inside the call, with a
//   form error or none. It may never run.
// - loadAndShowFormIfRequired: when a form is required it is shown and `done` runs when the player
//   dismisses it; when none is required `done` runs on the next frame. At most once, never inside
//   the call, with a form error or none. The game stops its clock while a form may be up; form
//   timing counts real time.
// - canRequestAds answers at once from what the last update and form left.
// - The caller may be gone when a completion runs; it guards its own callback.
class ConsentService : public Service {
  public:
    enum class DebugGeography { Disabled, Eea, NotEea };

    struct DebugSettings {
        DebugGeography geography = DebugGeography::Disabled;
        std::vector<std::string> testDeviceHashedIds;
    };
    struct RequestParameters {
        bool tagForUnderAgeOfConsent = false;
        std::optional<DebugSettings> debug;
    };
    struct FormError {
        int code = 0;
        std::string message;
    };
    using Completion = std::function<void(const std::optional<FormError>& error)>;

    virtual void requestInfoUpdate(const RequestParameters& parameters, Completion done) = 0;
    virtual void loadAndShowFormIfRequired(Completion done) = 0;
    virtual bool canRequestAds() const = 0;
};

}  // namespace engine
