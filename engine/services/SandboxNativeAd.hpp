/*
 * Holds the content of one native ad and the state the network needs to answer it. The game reads
 * the parts, sets a paid handler and registers its scene objects; the network reads the handler,
 * the loader and the flags back through the second group of accessors. A handler set after the
 * first registration may come too late for the paid event.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/services/NativeAd.hpp"

namespace engine {

class SandboxAdNetwork;
class SandboxNativeAdLoader;

// A native ad of the sandbox ad network. Its first registration shows it, which the network answers
// with one paid event.
class SandboxNativeAd final : public NativeAd, public Tracked {
  public:
    struct Parts {
        std::string headline;
        std::string body;
        std::string callToAction;
        std::string advertiser;
        std::string store;
        std::string price;
        std::optional<double> starRating;
        std::optional<Image> icon;
        std::vector<Image> images;
    };

    // Takes over the parts whole; no method here changes them later.
    SandboxNativeAd(Handle<SandboxAdNetwork> network, Handle<SandboxNativeAdLoader> loader, Parts parts,
                    bool paidWithoutValue)
        : network_(std::move(network)),
          loader_(std::move(loader)),
          parts_(std::move(parts)),
          paidWithoutValue_(paidWithoutValue) {}

    // The accessors that return references point into parts_, so what they return must not be kept
    // longer than the ad.
    const std::string& headline() const override { return parts_.headline; }
    const std::string& body() const override { return parts_.body; }
    const std::string& callToAction() const override { return parts_.callToAction; }
    const std::string& advertiser() const override { return parts_.advertiser; }
    const std::string& store() const override { return parts_.store; }
    const std::string& price() const override { return parts_.price; }
    std::optional<double> starRating() const override { return parts_.starRating; }
    const std::optional<Image>& icon() const override { return parts_.icon; }
    const std::vector<Image>& images() const override { return parts_.images; }

    void registerAdvertiserText(SceneObject& object) override;
    void registerCallToAction(SceneObject& object) override;
    void registerIcon(SceneObject& object) override;
    void registerImages(const std::vector<SceneObject*>& objects) override;
    void setPaidHandler(PaidHandler handler) override { paid_ = std::move(handler); }

    // The network's side.
    const PaidHandler& paidHandler() const { return paid_; }
    SandboxNativeAdLoader* loader() const { return loader_.get(); }
    bool paidWithoutValue() const { return paidWithoutValue_; }
    bool shown() const { return shown_; }
    // How many scene objects were registered as its assets.
    std::size_t registeredAssets() const { return assets_.size(); }

  private:
    void registered(SceneObject* object);

    // Resolved through get() and checked for null at the moment of use, not kept as a plain
    // pointer.
    Handle<SandboxAdNetwork> network_;
    Handle<SandboxNativeAdLoader> loader_;
    Parts parts_;
    bool paidWithoutValue_;
    // Goes from false to true once and is not reset, even if no network was there to be told.
    bool shown_ = false;
    PaidHandler paid_;
    // One entry per registration: an object registered as both icon and call to action counts
    // twice.
    std::vector<Handle<SceneObject>> assets_;
};

}  // namespace engine
