#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// The sandboxes' pending completions that are due, moved out in the order they were asked for.
// They are taken out before any runs, so a completion that asks for more waits for a later frame.
template <typename T, typename Due>
std::vector<T> takeDue(std::vector<T>& pending, Due&& due) {
    std::vector<T> taken;
    for (std::size_t i = 0; i < pending.size();) {
        if (due(pending[i])) {
            taken.push_back(std::move(pending[i]));
            pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    return taken;
}

}  // namespace engine
