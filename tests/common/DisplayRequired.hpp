#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/backend/sdl/Desktop.hpp"

// For tests that need a window: they skip without a display, except in the Xvfb run, which sets
// GLASSWALK_REQUIRE_DISPLAY so that a broken display setup fails instead of passing quietly.
#define GW_REQUIRE_DISPLAY()                                                      \
    do {                                                                          \
        std::string whyNoDisplay;                                                 \
        if (!engine::sdl::desktopAvailable(whyNoDisplay)) {                       \
            if (std::getenv("GLASSWALK_REQUIRE_DISPLAY")) FAIL() << whyNoDisplay; \
            GTEST_SKIP() << whyNoDisplay;                                         \
        }                                                                         \
    } while (false)
