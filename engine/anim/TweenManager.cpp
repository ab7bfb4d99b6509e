#include "engine/anim/TweenManager.hpp"

namespace engine {

void TweenManager::update() { (void)engine_; }

}  // namespace engine
