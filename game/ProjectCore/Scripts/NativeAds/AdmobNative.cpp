/*
 * Hands out native ads to views from a set of loaders it owns. Init settles the platform, then
 * LoadAd starts one loader per listed index; GetNativeAd reads the ad a loader holds, creating a
 * loader for a view whose index was not preloaded. Callers have to ask again, because a loader's
 * ad is null until its load succeeds. Failed loaders come back through ReloadAd, so their retry
 * waits run as routines on this component.
 */
#include "ProjectCore/Scripts/NativeAds/AdmobNative.hpp"

#include <algorithm>
#include <string>

#include "ProjectCore/Scripts/NativeAds/NativeBuilder.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/device/Device.hpp"
#include "engine/services/NativeAd.hpp"

namespace {

// The action is taken by value so that the coroutine owns it through the wait; a reference could
// dangle once ReloadAd has returned.
engine::Routine DelayedAction(std::function<void()> action, float timeDelay) {
    co_await engine::WaitSeconds{timeDelay};
    if (action) action();
}

}  // namespace

AdmobNative::AdmobNative() = default;
// Defined here because destroying the unique_ptr entries needs the full NativeBuilder type, which
// the header only declares.
AdmobNative::~AdmobNative() = default;

void AdmobNative::onCreate() {
    engine().keepAcrossScenes(object());
}

const std::string& AdmobNative::IDNative() const {
    if (isTestAdsUnit) return _testUnitId;
    return _isAndroid ? AndroidUnitID : IOSUnitID;
}

bool AdmobNative::HasDisable() const {
    return std::any_of(lstObjDisAble.begin(), lstObjDisAble.end(),
                       [](const auto& o) { return o && o->activeInHierarchy(); });
}

void AdmobNative::Init() {
    if (_isInit) {
        engine::Log::warning("==> Native ad: already started, the second start is ignored");
        return;
    }
    _isInit = true;
    const engine::Platform platform = engine().device().platform();
    // IDNative reads this flag, so it must be settled before LoadAd builds the loaders. The editor
    // uses the Android unit.
    _isAndroid = platform == engine::Platform::Android || platform == engine::Platform::Editor;
    LoadAd();
}

void AdmobNative::LoadAd() {
    for (const std::int32_t index : lstIndex) {
        if (dicIntBuilder.contains(index)) {
            engine::Log::warning("==> Native ad: preload index " + std::to_string(index) +
                                 " is listed twice; the repeat is skipped");
            continue;
        }
        auto builder = std::make_unique<NativeBuilder>(engine(), IDNative());
        builder->LoadAd();
        dicIntBuilder.emplace(index, std::move(builder));
    }
}

std::shared_ptr<engine::NativeAd> AdmobNative::GetNativeAd(engine::SceneObject& obj, std::int32_t index) {
    if (const auto it = dicIntBuilder.find(index); it != dicIntBuilder.end()) return it->second->Native;
    // No ad of any kind is asked for before the ad network has started, which only happens once
    // the consent flow has allowed ads.
    if (!_isInit) return nullptr;
    // Drops the loaders whose view handle has gone empty, so the list does not keep growing as
    // views come and go; the search below then matches by address.
    std::erase_if(dicObjBuilder, [](const auto& entry) { return !entry.first; });
    for (const auto& [view, builder] : dicObjBuilder)
        if (view.get() == &obj) return builder->Native;
    auto builder = std::make_unique<NativeBuilder>(engine(), IDNative());
    builder->LoadAd();
    dicObjBuilder.emplace_back(engine::Handle<engine::SceneObject>(&obj), std::move(builder));
    return dicObjBuilder.back().second->Native;
}

void AdmobNative::ReloadAd(std::function<void()> action, float timeDelay) {
    startRoutine(DelayedAction(std::move(action), timeDelay));
}

void AdmobNative::AddDisable(engine::SceneObject& obj) {
    lstObjDisAble.emplace_back(&obj);
}

void AdmobNative::Remove(engine::SceneObject& obj) {
    std::erase_if(lstObjDisAble, [&](const auto& o) { return o.get() == &obj; });
}
