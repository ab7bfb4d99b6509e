#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Handle.hpp"

// One event of the hub: an ordered list of subscriptions, each the pair (subscriber, handler).
//
// - Handlers run in the order they were added; the same pair added twice runs twice.
// - Unsubscribing removes the most recently added matching pair; an unknown pair changes nothing.
// - A raise runs the list as it stood when the raise began: changes made by a handler count from
//   the next raise on (the list is replaced as a whole, never edited in place).
// - A subscriber that has been destroyed is skipped, so a forgotten unsubscription cannot reach a
//   dead object.
template <typename... Args>
class GameEvent {
  public:
    using Fn = std::function<void(Args...)>;

    // A member operation of a subscriber (a component or another tracked object).
    template <typename C>
    void Subscribe(C* subscriber, void (C::*handler)(Args...)) {
        Add(Entry{Life(subscriber), subscriber, KeyOf(handler), {}, [subscriber, handler](Args... args) {
                      (subscriber->*handler)(args...);
                  }});
    }
    template <typename C>
    void Unsubscribe(C* subscriber, void (C::*handler)(Args...)) {
        Remove(subscriber, KeyOf(handler), {});
    }

    // Any callable, named by `key` within its subscriber so that it can be unsubscribed.
    void Subscribe(const engine::Tracked* subscriber, std::string_view key, Fn fn) {
        Add(Entry{Life(subscriber), subscriber, {}, std::string(key), std::move(fn)});
    }
    void Unsubscribe(const engine::Tracked* subscriber, std::string_view key) { Remove(subscriber, {}, key); }

    // Runs every handler of the list as it stands now.
    void Raise(Args... args) const {
        const std::shared_ptr<const List> list = list_;
        if (!list) return;
        for (const Entry& e : *list)
            if (!e.life || e.life->target) e.fn(args...);
    }

    std::size_t Count() const { return list_ ? list_->size() : 0; }
    bool Empty() const { return Count() == 0; }

  private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        std::shared_ptr<engine::Lifeline> life;  // null for an untracked subscriber
        const void* subscriber;
        MethodKey method;
        std::string name;
        Fn fn;
    };
    using List = std::vector<Entry>;

    template <typename C>
    static std::shared_ptr<engine::Lifeline> Life(const C* subscriber) {
        if constexpr (std::is_base_of_v<engine::Tracked, C>) {
            if (subscriber) return static_cast<const engine::Tracked*>(subscriber)->lifeline();
        }
        return nullptr;
    }
    template <typename M>
    static MethodKey KeyOf(M handler) {
        static_assert(sizeof(M) <= sizeof(MethodKey), "a member pointer this large is not supported");
        MethodKey key{};
        std::memcpy(key.data(), &handler, sizeof(M));
        return key;
    }
    void Add(Entry entry) {
        auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        next->push_back(std::move(entry));
        list_ = std::move(next);
    }
    void Remove(const void* subscriber, const MethodKey& method, std::string_view name) {
        if (!list_) return;
        for (std::size_t i = list_->size(); i-- > 0;) {
            const Entry& e = (*list_)[i];
            if (e.subscriber == subscriber && e.method == method && e.name == name) {
                auto next = std::make_shared<List>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const List> list_;
};
