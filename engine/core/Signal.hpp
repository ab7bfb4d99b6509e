#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners called in the order they were added. Listeners may be added or removed
// while the signal is being raised; a listener added during a raise is not called by that raise.
template <typename... Args>
class Signal {
  public:
    using Listener = std::function<void(Args...)>;
    using Id = int;

    Id add(Listener listener) {
        (raising_ > 0 ? added_ : listeners_).push_back({next_, std::move(listener)});
        return next_++;
    }
    void remove(Id id) {
        for (auto* list : {&listeners_, &added_})
            for (auto& l : *list)
                if (l.id == id) l.removed = true;  // the closure may be running: freed in prune()
        if (raising_ == 0) prune();
    }
    void raise(Args... args) {
        ++raising_;
        const std::size_t n = listeners_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (!listeners_[i].removed && listeners_[i].fn) listeners_[i].fn(args...);
        if (--raising_ == 0) prune();
    }
    bool empty() const {
        for (const auto& l : listeners_)
            if (!l.removed) return false;
        for (const auto& l : added_)
            if (!l.removed) return false;
        return true;
    }

  private:
    struct Entry {
        Id id;
        Listener fn;
        bool removed = false;
    };
    void prune() {
        std::erase_if(listeners_, [](const Entry& e) { return e.removed || !e.fn; });
        for (auto& e : added_)
            if (!e.removed && e.fn) listeners_.push_back(std::move(e));
        added_.clear();
    }
    std::vector<Entry> listeners_;
    std::vector<Entry> added_;  // added during a raise
    Id next_ = 1;
    int raising_ = 0;
};

}  // namespace engine
