#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "Scripts/DataAssets/MapSO.hpp"
#include "common/EnumText.hpp"
#include "engine/core/Random.hpp"

namespace {

// Leaves allMap empty, which is enough for counting and stepping; the animation test fills it
// itself.
MapSO At(ThemeMap theme, LevelMap level) {
    MapSO map;
    map.currentTheme = theme;
    map.currentLevel = level;
    return map;
}

MapData Level(LevelMap level, AnimationName animation) {
    MapData m;
    m.level = level;
    m.animationName = animation;
    return m;
}

TEST(MapSO, EnumerationListsAreInNumberOrder) {
    EXPECT_EQ(MapSO::GetEnumThemeMaps(), (std::array<ThemeMap, 4>{ThemeMap::Theme_01, ThemeMap::Theme_02,
                                                                  ThemeMap::Theme_03, ThemeMap::Theme_04}));
    EXPECT_EQ(MapSO::GetEnumLevelMaps(),
              (std::array<LevelMap, 5>{LevelMap::Level_01, LevelMap::Level_02, LevelMap::Level_03,
                                       LevelMap::Level_04, LevelMap::Level_05}));
}

// Passing Level_05 returns to Level_01 in the same theme, so moving on to the next theme is a
// separate call. The theme step in turn keeps the level.
TEST(MapSO, StepsWrapAndTheLevelStepLeavesTheThemeAlone) {
    MapSO map = At(ThemeMap::Theme_02, LevelMap::Level_05);
    map.SetNextLevel();
    EXPECT_EQ(map.currentTheme, ThemeMap::Theme_02);
    EXPECT_EQ(map.currentLevel, LevelMap::Level_01);
    map.SetNextLevel();
    EXPECT_EQ(map.currentLevel, LevelMap::Level_02);

    map = At(ThemeMap::Theme_04, LevelMap::Level_03);
    map.SetNextTheme();
    EXPECT_EQ(map.currentTheme, ThemeMap::Theme_01);
    EXPECT_EQ(map.currentLevel, LevelMap::Level_03);
    map.SetNextTheme();
    EXPECT_EQ(map.currentTheme, ThemeMap::Theme_02);
}

TEST(MapSO, CountsFromTheFirstMap) {
    const MapSO map = At(ThemeMap::Theme_03, LevelMap::Level_02);
    // The number of maps before this one: two full themes of 5 and one level, 2 * 5 + 1 = 11.
    EXPECT_EQ(map.GetNumberOfLevelHavePass(), 11);
    EXPECT_EQ(map.GetNumberOfThemeHavePass(), 2);
    EXPECT_EQ(MapSO::GetNumberMapPassFromStartTo(ThemeMap::Theme_04, LevelMap::Level_05), 19);
    EXPECT_EQ(MapSO::GetNumberMapPassFromStartTo(ThemeMap::Theme_01, LevelMap::Level_01), 0);
    // Every map: the walk, the current-map count and the index formula agree.
    for (ThemeMap t : AllValues<ThemeMap>())
        for (LevelMap l : AllValues<LevelMap>()) {
            EXPECT_EQ(MapSO::GetNumberMapPassFromStartTo(t, l), MapIndex(t, l));
            EXPECT_EQ(At(t, l).GetNumberOfLevelHavePass(), MapIndex(t, l));
        }
}

TEST(MapSO, NumbersOutsideTheEnumerationsCountAsMissing) {
    // Only an altered save file brings these.
    const auto badTheme = static_cast<ThemeMap>(9);
    const auto badLevel = static_cast<LevelMap>(7);
    // A theme that is not found counts as all 4 passed.
    EXPECT_EQ(At(badTheme, LevelMap::Level_02).GetNumberOfThemeHavePass(), 4);
    // The 4 themes passed and one level: 4 * 5 + 1 = 21, beyond the 20 maps that exist.
    EXPECT_EQ(At(badTheme, LevelMap::Level_02).GetNumberOfLevelHavePass(), 21);
    // A level that is not found counts as all 5: 1 * 5 + 5 = 10.
    EXPECT_EQ(At(ThemeMap::Theme_02, badLevel).GetNumberOfLevelHavePass(), 10);
    // The static count walks the maps until it meets the pair. It never meets this one, so it ends
    // at all 20, unlike the 10 above.
    EXPECT_EQ(MapSO::GetNumberMapPassFromStartTo(ThemeMap::Theme_02, badLevel), 20);
    EXPECT_EQ(At(badTheme, LevelMap::Level_01).GetAnimationOfMap(), AnimationName::Pose_01);
}

// The distance is target minus start, plus 20 if negative, and the same for themes with 4. In the
// last row map 8 to map 5 gives 5 - 8 + 20 = 17 maps but 0 themes, since start and target share a
// theme.
TEST(MapSO, DistancesGoForwardAndWrap) {
    struct Case {
        ThemeMap fromTheme;
        LevelMap fromLevel;
        ThemeMap toTheme;
        LevelMap toLevel;
        int maps, themes;
    };
    const Case cases[] = {
        // (Theme_02, Level_03) is map 7: 7 - 19 + 20 maps, 1 - 3 + 4 themes.
        {ThemeMap::Theme_04, LevelMap::Level_05, ThemeMap::Theme_02, LevelMap::Level_03, 8, 2},
        {ThemeMap::Theme_04, LevelMap::Level_05, ThemeMap::Theme_02, LevelMap::Level_04, 9, 2},
        {ThemeMap::Theme_01, LevelMap::Level_02, ThemeMap::Theme_01, LevelMap::Level_04, 2, 0},
        {ThemeMap::Theme_03, LevelMap::Level_03, ThemeMap::Theme_03, LevelMap::Level_03, 0, 0},
        {ThemeMap::Theme_01, LevelMap::Level_01, ThemeMap::Theme_04, LevelMap::Level_05, 19, 3},
        {ThemeMap::Theme_02, LevelMap::Level_04, ThemeMap::Theme_02, LevelMap::Level_01, 17, 0},
    };
    // One object for all rows, so each call has to overwrite _numTheme: the last row wants 0
    // straight after a row that left 3.
    MapSO map;
    for (const Case& c : cases) {
        EXPECT_EQ(map.GetNumberBetweenTwoLevel(c.fromTheme, c.fromLevel, c.toTheme, c.toLevel), c.maps)
            << ToText(c.fromTheme) << " " << ToText(c.fromLevel) << " -> " << ToText(c.toTheme) << " "
            << ToText(c.toLevel);
        EXPECT_EQ(map._numTheme, c.themes);
        // Takes no arguments and gives the theme distance of the level call before it, so the
        // level call must come first.
        EXPECT_EQ(map.GetNumberBetweenTwoTheme(), c.themes);
    }
}

// The next level has 2 chances in 5 and the other three 1 each: 0.4 + 3 * 0.2 = 1.
TEST(MapSO, RandomLevelIsNeverTheCurrentOneAndTheNextComesTwiceAsOften) {
    constexpr int kDraws = 20000;
    for (LevelMap current : AllValues<LevelMap>()) {
        const MapSO map = At(ThemeMap::Theme_01, current);
        engine::Random random(7);
        std::map<LevelMap, int> count;
        for (int i = 0; i < kDraws; ++i)
            ++count[map.GetRandomLevel(random)];
        EXPECT_EQ(count[current], 0) << ToText(current);
        // The remainder makes Level_01 the one that follows Level_05.
        const auto next = static_cast<LevelMap>((static_cast<int>(current) + 1) % 5);
        for (LevelMap l : AllValues<LevelMap>()) {
            if (l == current) continue;
            const double share = static_cast<double>(count[l]) / kDraws;
            // With 20000 draws chance moves a share by well under 0.01, so 0.03 leaves ample room
            // yet still tells 0.4 from 0.2.
            EXPECT_NEAR(share, l == next ? 0.4 : 0.2, 0.03) << ToText(current) << " drew " << ToText(l);
        }
    }
}

TEST(MapSO, RandomThemesAreUniformAndASeedReplaysEveryDraw) {
    engine::Random random(11);
    std::map<ThemeMap, int> count;
    for (int i = 0; i < 8000; ++i)
        ++count[MapSO::GetRandomTheme(random)];
    for (ThemeMap t : AllValues<ThemeMap>())
        EXPECT_NEAR(count[t] / 8000.0, 0.25, 0.03) << ToText(t);

    const MapSO map = At(ThemeMap::Theme_02, LevelMap::Level_03);
    // Two generators with the same seed must stay in step through both kinds of draw, taken in
    // turn.
    engine::Random a(42), b(42);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(MapSO::GetRandomTheme(a), MapSO::GetRandomTheme(b));
        ASSERT_EQ(map.GetRandomLevel(a), map.GetRandomLevel(b));
    }
}

TEST(MapSO, AnimationOfMapSearchesEveryEntryOfTheThemeThenFallsBackToPose01) {
    MapSO map = At(ThemeMap::Theme_01, LevelMap::Level_03);
    ThemeMapData first;
    first.theme = ThemeMap::Theme_01;
    first.listMap = {Level(LevelMap::Level_01, AnimationName::Pose_02)};
    map.allMap = {first};
    // The theme has an entry, but it does not list Level_03, so the fallback applies.
    EXPECT_EQ(map.GetAnimationOfMap(), AnimationName::Pose_01);

    // A later entry of the same theme holds the level: the search goes on to it.
    ThemeMapData other;
    other.theme = ThemeMap::Theme_02;
    // The right level under the wrong theme: a search by level alone would stop here and return
    // Pose_04.
    other.listMap = {Level(LevelMap::Level_03, AnimationName::Pose_04)};
    ThemeMapData again;
    again.theme = ThemeMap::Theme_01;
    // The level is listed twice, and the first one wins, so Walk is not returned.
    again.listMap = {Level(LevelMap::Level_03, AnimationName::Pose_05),
                     Level(LevelMap::Level_03, AnimationName::Walk)};
    map.allMap = {first, other, again};
    EXPECT_EQ(map.GetAnimationOfMap(), AnimationName::Pose_05);

    // Same lists, other theme: now the entry skipped before is the match.
    map.currentTheme = ThemeMap::Theme_02;
    EXPECT_EQ(map.GetAnimationOfMap(), AnimationName::Pose_04);
}

}  // namespace
