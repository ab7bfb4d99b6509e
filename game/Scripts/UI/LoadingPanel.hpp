#pragma once

#include "engine/core/Component.hpp"

// Marks the loading screen; the game manager shows it, fills its bar and hides it.
class LoadingPanel : public engine::Component {};
