/*
 * Writes small images to temporary PNG files and reads them back, then checks that failed loads
 * and saves return false with a reason in the error string.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/TempFolder.hpp"
#include "engine/backend/sdl/Image.hpp"

using engine::sdl::Image;

TEST(Image, PngRoundTripKeepsEveryPixel) {
    // Unequal sides make a swap of width and height show up.
    Image img(7, 5, {10, 20, 30, 255});
    img.setPixel(0, 0, {255, 0, 0, 255});
    img.setPixel(6, 4, {0, 255, 0, 128});
    const auto path = testing_support::uniqueTempPath("gw_image_roundtrip.png");
    std::string error;
    ASSERT_TRUE(img.writePng(path, error)) << error;
    auto back = Image::loadPng(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width(), 7);
    EXPECT_EQ(back->height(), 5);
    EXPECT_EQ(back->pixels(), img.pixels());
    // Row y becomes 4 - y and columns stay, so the marked corners move from (0, 0) to (0, 4) and
    // from (6, 4) to (6, 0).
    back->flipVertically();
    EXPECT_EQ(back->pixel(0, 4), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(back->pixel(6, 0), glm::u8vec4(0, 255, 0, 128));
    std::filesystem::remove(path);
}

TEST(Image, DamagedOrMissingFilesGiveAReasonNamingTheFile) {
    const auto damaged = testing_support::uniqueTempPath("gw_damaged.png");
    // The PNG signature is correct and only what follows is junk, so a check of the signature
    // alone would not catch it.
    std::ofstream(damaged, std::ios::binary) << "\x89PNG\r\n\x1a\n garbage";
    std::string error;
    EXPECT_FALSE(Image::loadPng(damaged, error));
    EXPECT_NE(error.find(damaged.filename().string()), std::string::npos) << error;
    std::filesystem::remove(damaged);
    EXPECT_FALSE(Image::loadPng("/nonexistent/x.png", error));
    EXPECT_FALSE(Image(2, 2).writePng("/nonexistent/dir/x.png", error));
    // This path differs from the one in the failed load above, so a message left over from that
    // load cannot satisfy the check.
    EXPECT_NE(error.find("/nonexistent/dir/x.png"), std::string::npos);
}
