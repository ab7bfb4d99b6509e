#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Trace.hpp"

namespace testing_support {

// Collects an engine's trace records while alive, each as one JSON object: "kind" first, then the
// record's members in order (the way the trace file shows them, less "t" and "frame").
class TraceCapture {
  public:
    explicit TraceCapture(engine::Trace& trace) : trace_(trace) {
        trace_.setSink([this](std::string_view kind, const engine::Trace::Members& members) {
            engine::Trace::Members record = {{"kind", kind}};
            record.update(members);
            records_.push_back(std::move(record));
        });
    }
    ~TraceCapture() { trace_.setSink(nullptr); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    // Records of one kind, each dumped as compact JSON, in order.
    std::vector<std::string> of(std::string_view kind) const {
        std::vector<std::string> out;
        for (const auto& r : records_)
            if (r["kind"] == kind) out.push_back(r.dump());
        return out;
    }
    // Analytics events as "name {params}", in order.
    std::vector<std::string> analyticsEvents() const {
        std::vector<std::string> out;
        for (const auto& r : records_)
            if (r["kind"] == "analytics")
                out.push_back(r["name"].get<std::string>() + " " + r["params"].dump());
        return out;
    }
    const std::vector<engine::Trace::Members>& records() const { return records_; }
    void clear() { records_.clear(); }

  private:
    engine::Trace& trace_;
    std::vector<engine::Trace::Members> records_;
};

}  // namespace testing_support
