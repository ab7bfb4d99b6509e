/*
 * Shows the ad's headline and hands the field's object to the ad as its advertiser text.
 */
#include "ProjectCore/Scripts/NativeAds/NativeDisplayField/Advertiser_DisplayField.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/services/NativeAd.hpp"
#include "engine/ui/Text.hpp"

void Advertiser_DisplayField::Register(engine::NativeAd& ad) {
    ad.registerAdvertiserText(object());
}

void Advertiser_DisplayField::OnUpdate(engine::NativeAd& ad) {
    if (engine::Text* label = txtContent.get()) label->setText(OrFallback(ad.headline()));
}

// References already set are kept. The collider has to be looked up before FitColliderToRect,
// which does nothing without one.
void Advertiser_DisplayField::OnValidate() {
    if (!boxCollider) boxCollider = object().getComponent<engine::BoxCollider>();
    if (!txtContent) txtContent = object().getComponentInChildren<engine::Text>(true);
    FitColliderToRect();
}
