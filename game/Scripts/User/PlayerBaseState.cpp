#include "Scripts/User/PlayerBaseState.hpp"

#include "Scripts/User/PlayerController.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider.hpp"

void PlayerBaseState::PickUpMoney(PlayerController& user, engine::Collider& other) {
    if (other.layer() != PlayerController::kMoneyLayer) return;
    // Switched off first: the item's other contacts of this step are then dropped, so several bones
    // touching one coin collect it once.
    engine::SceneObject& money = other.object();
    money.setActive(false);
    user.CollectMoney(money.transform());
}
