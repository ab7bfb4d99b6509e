#pragma once

#include <charconv>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

// The run's record of observable facts (events raised, screens shown, analytics sent ...). Game code
// and services call record(); the scenario runner attaches the one sink that writes the trace file.
// With no sink attached, record() returns at once: no members are built, nothing is allocated.
class Trace {
  public:
    // A record's own members, in the order they were given.
    using Members = nlohmann::ordered_json;
    using Sink = std::function<void(std::string_view kind, const Members& members)>;

    // True while a sink listens; check it before computing members that cost something.
    bool on() const { return static_cast<bool>(sink_); }

    // Records one fact: its kind, then member names and values in pairs, e.g.
    // record("event", "name", "onWinEvent", "arg", 3). The names "t", "frame" and "kind" are taken.
    template <typename... NamesAndValues>
    void record(std::string_view kind, NamesAndValues&&... namesAndValues) {
        static_assert(sizeof...(NamesAndValues) % 2 == 0, "record takes member names and values in pairs");
        if (!sink_) return;
        Members members = Members::object();
        addMembers(members, std::forward<NamesAndValues>(namesAndValues)...);
        sink_(kind, members);
    }

    // The runner's side. An empty sink switches recording off.
    void setSink(Sink sink) { sink_ = std::move(sink); }

  private:
    static void addMembers(Members&) {}
    template <typename Value, typename... Rest>
    static void addMembers(Members& members, std::string_view name, Value&& value, Rest&&... rest) {
        if constexpr (std::is_same_v<std::decay_t<Value>, float>)
            members[std::string(name)] = shortest(value);
        else
            members[std::string(name)] = std::forward<Value>(value);
        addMembers(members, std::forward<Rest>(rest)...);
    }

    // A float as the double its shortest text reads as, so 0.3f is written 0.3, not 0.30000001192092896.
    static double shortest(float value) {
        char text[32];
        const char* end = std::to_chars(text, text + sizeof text, value).ptr;
        double out = value;
        std::from_chars(text, end, out);
        return out;
    }

    Sink sink_;
};

}  // namespace engine
