/*
 * Shows the first of the ad's images, scaled sideways to its proportions, and registers the listed
 * objects as the image assets. onEnabled looks up references that are not set; OnUpdate does
 * nothing if there is still no raw image.
 */
#include "ProjectCore/Scripts/NativeAds/NativeDisplayField/ImageOne_DisplayField.hpp"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/services/NativeAd.hpp"
#include "engine/ui/RawImage.hpp"

void ImageOne_DisplayField::onEnabled() {
    if (!boxCollider) boxCollider = object().getComponent<engine::BoxCollider>();
    if (!image) image = object().getComponentInChildren<engine::RawImage>(true);
}

float ImageOne_DisplayField::WidthScale(int width, int height, float percentMax) {
    // A missing or flat picture would give an infinite or undefined ratio.
    const float ratio =
        width > 0 && height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    // With percentMax 4, a 1200 by 600 picture gives 2, while a 1000 by 100 one gives 10 and is
    // held at 4.
    return std::min(ratio, percentMax);
}

void ImageOne_DisplayField::Register(engine::NativeAd& ad) {
    std::vector<engine::SceneObject*> objects;
    for (const auto& o : gameObjects)
        if (o) objects.push_back(o.get());
    ad.registerImages(objects);
}

void ImageOne_DisplayField::OnUpdate(engine::NativeAd& ad) {
    engine::RawImage* target = image.get();
    if (!target) return;
    const std::vector<engine::NativeAd::Image>& images = ad.images();
    // Has to be a named local, since first may refer to it until the end of the method.
    const engine::NativeAd::Image none{};
    const engine::NativeAd::Image& first = images.empty() ? none : images.front();
    target->setTexturePath(first.texturePath);
    target->transform().setLocalScale(
        glm::vec3(WidthScale(first.width, first.height, percentMax), 1.0f, 1.0f));
}
