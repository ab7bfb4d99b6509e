#include "engine/ui/UiSystem.hpp"

namespace engine {

void UiSystem::processPointer() { (void)engine_; }

}  // namespace engine
