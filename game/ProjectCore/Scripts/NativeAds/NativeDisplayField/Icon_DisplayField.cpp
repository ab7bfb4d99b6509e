/*
 * Puts the ad's icon into a raw image and registers the field's object as the icon asset, whether
 * or not the ad has an icon.
 */
#include "ProjectCore/Scripts/NativeAds/NativeDisplayField/Icon_DisplayField.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/services/NativeAd.hpp"
#include "engine/ui/RawImage.hpp"

void Icon_DisplayField::Register(engine::NativeAd& ad) {
    engine::Log::info("Native ads register icon success");
    ad.registerIcon(object());
}

void Icon_DisplayField::OnUpdate(engine::NativeAd& ad) {
    engine::RawImage* image = imgContent.get();
    if (!image) return;
    if (!ad.icon()) {
        // Clearing the path keeps a picture set earlier from standing in for the missing icon.
        image->setTexturePath("");
        engine::Log::info("Native ads OnUpdate icon missing");
        return;
    }
    image->setTexturePath(ad.icon()->texturePath);
    engine::Log::info("Native ads OnUpdate icon success");
}

void Icon_DisplayField::OnValidate() {
    if (!boxCollider) boxCollider = object().getComponent<engine::BoxCollider>();
    if (!imgContent) imgContent = object().getComponentInChildren<engine::RawImage>(true);
    // Comes last, as it sizes the collider found above.
    FitColliderToRect();
}
