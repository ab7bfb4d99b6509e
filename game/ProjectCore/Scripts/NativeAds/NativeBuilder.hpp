#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Engine;
class NativeAd;
class NativeAdLoader;
struct AdError;
}  // namespace engine

// Loads and holds one native ad for a unit. After a failure it waits 2, 4, 6 ... seconds of
// game-clock time and loads again; once an ad has loaded it keeps that ad for good.
class NativeBuilder {
  public:
    NativeBuilder(engine::Engine& engine, std::string id);
    ~NativeBuilder();
    NativeBuilder(const NativeBuilder&) = delete;
    NativeBuilder& operator=(const NativeBuilder&) = delete;

    std::string ID;
    std::shared_ptr<engine::NativeAd> Native;
    // A load or a retry wait is in progress.
    bool NativeLoading = false;
    // Failures since the last success.
    std::int32_t retry = 0;

    void LoadAd();
    void ReLoad();

  private:
    void HandleNativeAdLoaded(std::shared_ptr<engine::NativeAd> ad);
    void HandleNativeAdFailedToLoad(const engine::AdError& error);
    void HandleNativeAdClicked();

    engine::Engine& engine_;
    std::unique_ptr<engine::NativeAdLoader> loader_;
    // Lets a pending retry see that this builder is gone.
    std::shared_ptr<NativeBuilder*> self_ = std::make_shared<NativeBuilder*>(this);
};
