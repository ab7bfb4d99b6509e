#pragma once

namespace engine {

// Where a banner view sits on the screen.
enum class AdPosition { Top, Bottom, Center };

}  // namespace engine
