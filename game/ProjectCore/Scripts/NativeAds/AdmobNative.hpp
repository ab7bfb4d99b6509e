#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "OrvaneSDK/Scripts/OV_Singleton.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class NativeAd;
class SceneObject;
}  // namespace engine

class NativeBuilder;

// Owns the native-ad loaders: one per preload index, and one per view that asks with an index
// outside the preload list. Nothing is loaded before Init, which comes once the ad network SDK has
// started (and so only after the consent flow allowed ads).
class AdmobNative : public OrvaneSDK::OV_Singleton<AdmobNative> {
  public:
    // The ad network's sample unit for native ads; only ever served test ads.
    std::string _testUnitId = "test-native-unit";
    std::string AndroidUnitID;
    std::string IOSUnitID;
    bool isTestAdsUnit = false;
    // Loaders made on demand for views that have no preloaded index, keyed by the view's object.
    std::vector<std::pair<engine::Handle<engine::SceneObject>, std::unique_ptr<NativeBuilder>>> dicObjBuilder;
    std::map<std::int32_t, std::unique_ptr<NativeBuilder>> dicIntBuilder;
    std::vector<engine::Handle<engine::SceneObject>> lstObjDisAble;
    // Indices to preload, in order.
    std::vector<std::int32_t> lstIndex;
    bool _isAndroid = true;

    AdmobNative();
    ~AdmobNative() override;

    const std::string& IDNative() const;
    std::vector<engine::Handle<engine::SceneObject>>& LstObjDisAble() { return lstObjDisAble; }
    // Some registered blocking object is active in the hierarchy.
    bool HasDisable() const;
    // Init has run.
    bool IsInit() const { return _isInit; }

    // Preloads the listed indices; called once when the ad network SDK has started. A second call
    // is ignored with a warning.
    void Init();
    void LoadAd();
    // The ad for a view: the preloaded one of `index`, else the view's own loader's (made on the
    // first ask). None while loading, and none without making a loader before Init.
    std::shared_ptr<engine::NativeAd> GetNativeAd(engine::SceneObject& obj, std::int32_t index);
    // Runs `action` after `timeDelay` seconds of game-clock time.
    void ReloadAd(std::function<void()> action, float timeDelay);
    void AddDisable(engine::SceneObject& obj);
    void Remove(engine::SceneObject& obj);

    void onCreate() override;

  private:
    bool _isInit = false;
};
