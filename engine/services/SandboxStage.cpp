/*
 * Holds the state the sandboxes share about full-screen views, and writes their ad records. Covers
 * are a list of descriptions keyed by id, while focus is a plain count of takers; neither changes
 * the other.
 */
#include "engine/services/SandboxStage.hpp"

#include <algorithm>

#include "engine/core/Trace.hpp"

namespace engine {

SandboxStage::SandboxStage(Trace& trace, const GameClock& clock)
    : trace_(trace), clock_(clock), wallClock_([] { return std::chrono::system_clock::now(); }) {}

SandboxStage::~SandboxStage() = default;

void SandboxStage::setWallClock(WallClock wallClock) {
    // An empty function brings back the system clock, so now() has something to call.
    wallClock_ = wallClock ? std::move(wallClock) : [] { return std::chrono::system_clock::now(); };
}

SandboxStage::CoverId SandboxStage::cover(std::string what) {
    covers_.emplace_back(nextCover_, std::move(what));
    return nextCover_++;
}

// Views may close in any order: with 1 and 2 open, removing 1 leaves 2 as the reported cover.
void SandboxStage::uncover(CoverId id) {
    std::erase_if(covers_, [id](const auto& c) { return c.first == id; });
}

std::optional<std::string> SandboxStage::coveredBy() const {
    if (covers_.empty()) return std::nullopt;
    return covers_.back().second;
}

void SandboxStage::takeFocus() {
    if (focusTakers_++ == 0 && focusHandler_) focusHandler_(true);
}

// Two overlapping ads give one true and one false. The count drops even when nobody is told, and
// an extra call at zero does nothing.
void SandboxStage::giveFocusBack(bool tell) {
    if (focusTakers_ == 0) return;
    if (--focusTakers_ == 0 && tell && focusHandler_) focusHandler_(false);
}

void SandboxStage::recordAd(std::string_view format, std::string_view what, std::string_view stage,
                            std::string_view placement) const {
    if (!trace_.on()) return;
    if (stage.empty() && placement.empty())
        trace_.record("ad", "format", format, "what", what);
    else if (placement.empty())
        trace_.record("ad", "format", format, "what", what, "stage", stage);
    else if (stage.empty())
        trace_.record("ad", "format", format, "what", what, "placement", placement);
    else
        trace_.record("ad", "format", format, "what", what, "stage", stage, "placement", placement);
}

}  // namespace engine
