#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/backend/sdl/TtfFont.hpp"

namespace testing_support {

// A font every test machine has (Debian's fonts-dejavu-core, installed by the setup).
inline const std::filesystem::path kTestFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

inline std::unique_ptr<engine::sdl::TtfFont> openTestFont(int size) {
    std::string error;
    auto font = engine::sdl::TtfFont::open(kTestFont, size, error);
    if (!font) ADD_FAILURE() << error;
    return font;
}

}  // namespace testing_support
