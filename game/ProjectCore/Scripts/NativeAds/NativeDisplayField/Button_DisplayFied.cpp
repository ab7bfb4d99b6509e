/*
 * Shows the ad's call to action, or the fallback label when it is empty, and registers the field's
 * object for it.
 */
#include "ProjectCore/Scripts/NativeAds/NativeDisplayField/Button_DisplayFied.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/services/NativeAd.hpp"
#include "engine/ui/Text.hpp"

void Button_DisplayFied::Register(engine::NativeAd& ad) {
    ad.registerCallToAction(object());
}

void Button_DisplayFied::OnUpdate(engine::NativeAd& ad) {
    if (engine::Text* label = txtContent.get()) label->setText(OrFallback(ad.callToAction()));
}
