#include "engine/physics/Physics.hpp"

namespace engine {

void Physics::step() { (void)engine_; }

}  // namespace engine
