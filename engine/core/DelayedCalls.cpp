/*
 * Keeps a flat list of named calls and, in run(), fires those the game clock has reached by asking
 * the owner to run the operation offered under that name. Cancelling only flags an entry; run()
 * erases flagged entries after its last call, so operations may schedule and cancel while the list
 * is being worked through. Entries hold plain owner pointers that run() follows, so an owner must
 * outlive its uncancelled entries.
 */
#include "engine/core/DelayedCalls.hpp"

#include <algorithm>

#include "engine/core/Component.hpp"
#include "engine/core/GameClock.hpp"
#include "engine/core/Log.hpp"

namespace engine {

void DelayedCalls::schedule(Component& owner, std::string_view name, double due, double interval) {
    if (owner.destroying()) {
        Log::warning("Delayed call '" + std::string(name) + "' on '" + owner.name() +
                     "' not scheduled: it is being destroyed");
        return;
    }
    // The same name may be queued several times; each entry fires on its own, while cancel() by
    // name drops them together.
    entries_.push_back({&owner, std::string(name), due, interval, seq_++, false});
}

void DelayedCalls::cancel(const Component& owner, std::string_view name) {
    for (auto& e : entries_)
        if (e.owner == &owner && e.name == name && !e.cancelled) {
            e.cancelled = true;
            dirty_ = true;
        }
}

void DelayedCalls::cancelAll(const Component& owner) {
    for (auto& e : entries_)
        if (e.owner == &owner && !e.cancelled) {
            e.cancelled = true;
            dirty_ = true;
        }
}

bool DelayedCalls::pending(const Component& owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.owner == &owner && !e.cancelled && e.name == name; });
}

bool DelayedCalls::pending(const Component& owner) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.owner == &owner && !e.cancelled; });
}

void DelayedCalls::run(const GameClock& clock) {
    // Entries scheduled (or rescheduled) from here on wait for the next frame, so a call fires at most
    // once a frame, even a repeating one with no interval.
    const std::uint64_t firstOfThisRun = seq_;
    // Search afresh after each call, since the operation may have added or cancelled entries.
    while (true) {
        // Earliest due entry first; ties in the order they were scheduled.
        std::size_t best = entries_.size();
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const Entry& e = entries_[i];
            if (e.cancelled || e.seq >= firstOfThisRun || !clock.gameTimeReached(e.due)) continue;
            if (best == entries_.size() || e.due < entries_[best].due ||
                (e.due == entries_[best].due && e.seq < entries_[best].seq))
                best = i;
        }
        if (best == entries_.size()) break;
        Entry& e = entries_[best];
        Component* owner = e.owner;
        // Copied because the operation may schedule a call and reallocate entries_, leaving e
        // dangling.
        std::string name = e.name;
        if (e.interval >= 0) {
            // Counted from the due time, not from now, so lateness does not add up: due at 1.0
            // with interval 0.5 and run at 1.1, the next is due at 1.5.
            e.due += e.interval;
            e.seq = seq_++;
        } else {
            e.cancelled = true;
            dirty_ = true;
        }
        if (!owner->runOffered(name)) {
            Log::error("Delayed call '" + name + "' on '" + owner->name() +
                       "': no operation offered by that name");
            // Also ends a repeating call, which would otherwise log this error at every interval.
            cancel(*owner, name);
        }
    }
    if (dirty_) {
        entries_.erase(
            std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.cancelled; }),
            entries_.end());
        dirty_ = false;
    }
}

}  // namespace engine
