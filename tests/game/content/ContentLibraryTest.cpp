/*
 * Loads materials, animation timelines and particle data through ContentLibrary and checks the
 * engine objects built from them. A library made without arguments reads the real content, while
 * the failure test gives it a temp folder with one faulty file and counts the logged errors.
 * Results are remembered by path, failures included, so repeated requests are part of what is
 * tested.
 */
#include <gtest/gtest.h>

#include "common/TempFolder.hpp"
#include "content/ColorText.hpp"
#include "content/ContentLibrary.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "scenes/EffectBuilder.hpp"

namespace {

TEST(ColorText, ReadsSixAndEightDigitColoursOnly) {
    // Six digits leave alpha at 1; with eight, the last two are alpha, here 00. Upper and lower
    // case both work.
    EXPECT_EQ(ParseColor("#ff0000"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(ParseColor("#FF000000"), glm::vec4(1, 0, 0, 0));
    // In order: no #, four digits, letters that are not hex, seven digits, and empty text.
    for (const char* bad : {"ff0000", "#ff00", "#ff00zz", "#ff0000f", ""})
        EXPECT_FALSE(ParseColor(bad).has_value()) << bad;
}

TEST(ContentLibrary, MaterialsAreSharedByPathAndBuiltFromTheirData) {
    ContentLibrary library;
    const auto glass = library.Material("materials/Glass");
    EXPECT_EQ(glass, library.Material("materials/Glass"));
    EXPECT_EQ(glass->transparency(), engine::Transparency::Glass);
    // The alpha byte 0x59 is 89, and 89 / 255 is about 0.349.
    EXPECT_NEAR(glass->color().w, 0x59 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(glass->getFloat(engine::Material::kRimPower), 3.0f);
    EXPECT_TRUE(library.Material("materials/WallFrame")->hasColor(engine::Material::kEmissionColor));
}

TEST(ContentLibrary, MissingOrDamagedAssetsAreLoggedOnceAndNeverStopTheGame) {
    testing_support::TempFolder folder;
    // The key at time 3 lies beyond the duration of 2, which makes the timeline invalid.
    folder.put("animations/Broken.json",
               R"({"duration": 2, "tracks": [{"bone": "Hips", "rotation": [{"time": 3,
        "euler": [0, 0, 0]}]}]})");
    ContentLibrary library(folder.path());
    engine::LogCapture log;

    const auto missing = library.Material("materials/Nowhere");
    EXPECT_EQ(missing, library.Material("materials/Nowhere"));
    // A missing material comes back as opaque magenta rather than null, so callers still get
    // something to draw with.
    EXPECT_EQ(missing->color(), glm::vec4(1, 0, 1, 1));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);

    EXPECT_EQ(library.Timeline("animations/Broken"), nullptr);
    EXPECT_TRUE(log.contains("tracks[0].rotation[0].time")) << "the error names the field";
    EXPECT_EQ(library.Timeline("animations/Broken"), nullptr);
    // One error for the material and one for the timeline; the second request for each added none.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2u);

    // A default UserSO has no animation entries, so the lookup fails before a timeline path is
    // known.
    UserSO user;
    EXPECT_EQ(library.AnimationTimeline(user, AnimationName::Pose_01), nullptr);
    EXPECT_TRUE(log.contains("No animation entry for Pose_01"));
}

TEST(EffectBuilder, TemplatesCarryTheParticleSettingsOfTheirData) {
    engine::Engine e;
    ContentLibrary library;
    const auto data = library.Load<ParticleData>(EffectBuilder::kCoinBurst);
    ASSERT_TRUE(data);
    engine::SceneObject& burst =
        e.instantiate(EffectBuilder(library).MakeTemplate(std::string(EffectBuilder::kCoinBurst)));
    const auto* effect = burst.getComponent<engine::ParticleEffect>();
    ASSERT_NE(effect, nullptr);
    // Compared with the loaded data instead of a fixed number, so retuning the effect does not
    // break the test.
    EXPECT_EQ(effect->settings().burstCount, data->burstCount);
    EXPECT_EQ(effect->settings().space, engine::ParticleEffect::Space::World);
    EXPECT_FALSE(effect->settings().looping);
}

}  // namespace
