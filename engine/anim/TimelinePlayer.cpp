/*
 * Advances a time on the world's clock and poses bound bones from a timeline asset at that time.
 * onFrame() moves and wraps the time, then evaluate() binds on demand and applies the pose.
 * Changing the asset or the root only resets the binding; the next evaluate() rebuilds it.
 */
#include "engine/anim/TimelinePlayer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/TimelineAsset.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/World.hpp"

namespace engine {

void TimelinePlayer::setAsset(const TimelineAsset* asset) {
    if (asset == asset_) return;
    binding_.reset();
    asset_ = asset;
    time_ = 0;
}

void TimelinePlayer::setBindingRoot(SceneObject* root) {
    binding_.reset();
    // Remembers that null was asked for, so a set root that no longer resolves makes ensureBound()
    // fail instead of falling back to this object.
    ownRoot_ = root == nullptr;
    root_ = Handle<SceneObject>(root);
}

double TimelinePlayer::duration() const {
    return asset_ ? asset_->duration() : 0.0;
}

void TimelinePlayer::setTime(double seconds) {
    time_ = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
}

void TimelinePlayer::play() {
    playing_ = true;
    evaluate();
}

void TimelinePlayer::pause() {
    playing_ = false;
}

void TimelinePlayer::stop() {
    playing_ = false;
    time_ = 0;
    binding_.restore();
}

bool TimelinePlayer::ensureBound() {
    if (!asset_) return false;
    SceneObject* root = ownRoot_ ? &object() : root_.get();
    if (!root) return false;
    if (!binding_.boundTo(asset_, root)) binding_.bind(*asset_, *root);
    return true;
}

void TimelinePlayer::evaluate() {
    if (!ensureBound()) return;
    const double d = duration();
    double t = std::min(time_, d);
    // Needed because setTime() may go past the end: with d = 2, time 5 shows 1 when looping and 2
    // otherwise.
    if (wrap_ == WrapMode::Loop && d > 0) t = std::fmod(time_, d);
    binding_.apply(static_cast<float>(t));
}

void TimelinePlayer::onFrame() {
    if (!playing_) return;
    time_ += world().clock().deltaTime();
    const double d = duration();
    if (time_ >= d) {
        switch (wrap_) {
            case WrapMode::Loop:
                time_ = d > 0 ? std::fmod(time_, d) : 0.0;
                break;
            case WrapMode::Hold:
                time_ = d;
                break;
            case WrapMode::None:
                stop();
                return;
        }
    }
    evaluate();
}

}  // namespace engine
