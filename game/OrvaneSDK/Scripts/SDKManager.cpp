/*
 * Starts the outside services in two stages, host name on creation and the modules later in
 * onFirstFrame, and offers static event calls that need only the engine, not an instance of this
 * class.
 */
#include "OrvaneSDK/Scripts/SDKManager.hpp"

#include "OrvaneSDK/Scripts/FirebaseManager.hpp"
#include "OrvaneSDK/Scripts/OV_Utils.hpp"
#include "engine/Engine.hpp"
#include "engine/services/Services.hpp"

namespace OrvaneSDK {

void SDKManager::onCreate() {
    engine().services().attribution().setHost("", hostName);
    // Without this the object would go with its scene.
    engine().keepAcrossScenes(object());
}

void SDKManager::onFirstFrame() {
    engine().services().gameAnalytics().initialize();
    OV_Utils::Log("Game analytics started");
    engine().services().attribution().startAdRevenue();
    OV_Utils::Log("Attribution ad revenue started");
}

void SDKManager::PushAFEvent(engine::Engine& engine, std::string_view eventName) {
    engine.services().attribution().sendEvent(eventName, {});
    OV_Utils::Log("af_sendEvent " + std::string(eventName));
}

void SDKManager::PushAFEvent(engine::Engine& engine, std::string_view eventName,
                             const engine::AttributionValues& eventValue) {
    engine.services().attribution().sendEvent(eventName, eventValue);
}

void SDKManager::AddTrackingEvent(engine::Engine& engine, std::string_view log) {
    // Instance gives none once the manager has been destroyed, so an event sent during shutdown is
    // dropped.
    if (FirebaseManager* manager = OV_Singleton<FirebaseManager>::Instance(engine)) manager->LogEvent(log);
}

}  // namespace OrvaneSDK
