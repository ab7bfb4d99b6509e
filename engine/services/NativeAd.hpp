#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/AdValue.hpp"

namespace engine {

class SceneObject;

// A loaded native ad: the parts the game draws with its own UI, and the registration of the scene
// objects that show them (so the network counts them as the ad's clickable assets). Shared by the
// views that show it.
//
// Contract: main thread. The paid event comes on a later frame, once, after the ad is first shown
// (its first registration); its value may be missing, which the caller must tolerate.
class NativeAd {
  public:
    struct Image {
        std::string texturePath;  // under the content folder; empty: no picture, only its size
        int width = 0;
        int height = 0;

        bool operator==(const Image&) const = default;
    };
    using PaidHandler = std::function<void(const std::optional<AdValue>& value)>;

    virtual ~NativeAd() = default;

    virtual const std::string& headline() const = 0;
    virtual const std::string& body() const = 0;
    virtual const std::string& callToAction() const = 0;
    virtual const std::string& advertiser() const = 0;
    virtual const std::string& store() const = 0;
    virtual const std::string& price() const = 0;
    virtual std::optional<double> starRating() const = 0;
    virtual const std::optional<Image>& icon() const = 0;
    virtual const std::vector<Image>& images() const = 0;

    virtual void registerAdvertiserText(SceneObject& object) = 0;
    virtual void registerCallToAction(SceneObject& object) = 0;
    virtual void registerIcon(SceneObject& object) = 0;
    virtual void registerImages(const std::vector<SceneObject*>& objects) = 0;
    virtual void setPaidHandler(PaidHandler handler) = 0;
};

}  // namespace engine
