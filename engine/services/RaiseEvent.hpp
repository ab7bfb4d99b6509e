#pragma once

#include <functional>
#include <utility>

namespace engine {

// Calls an SDK event handler, if set, through a copy: a handler may replace the handlers or destroy
// the ad that holds them (an app-open ad that failed to open is destroyed by its own handler).
template <typename... Params, typename... Args>
void raiseEvent(const std::function<void(Params...)>& handler, Args&&... args) {
    if (!handler) return;
    const std::function<void(Params...)> copy = handler;
    copy(std::forward<Args>(args)...);
}

}  // namespace engine
