/*
 * Places maps on one closed track, themes outermost and levels within, and answers questions of
 * position, distance, random choice and animation from it. The steps, positions and lookups work
 * from the stored current pair, while the distance queries take their pairs as arguments.
 * GetNumberBetweenTwoLevel must run before GetNumberBetweenTwoTheme, which merely returns the
 * theme distance that the last such call left in _numTheme.
 */
#include "Scripts/DataAssets/MapSO.hpp"

#include <algorithm>
#include <cstddef>

#include "common/EnumText.hpp"
#include "engine/core/Random.hpp"

namespace {

constexpr std::int32_t kThemeCount = static_cast<std::int32_t>(EnumCount<ThemeMap>());
constexpr std::int32_t kLevelCount = static_cast<std::int32_t>(EnumCount<LevelMap>());

// Position of a value in its list; the list's length when absent.
template <typename E, std::size_t N>
std::int32_t PositionIn(const std::array<E, N>& values, E value) {
    return static_cast<std::int32_t>(std::find(values.begin(), values.end(), value) - values.begin());
}

}  // namespace

std::array<ThemeMap, 4> MapSO::GetEnumThemeMaps() {
    return AllValues<ThemeMap>();
}

std::array<LevelMap, MapSO::kLevelsPerTheme> MapSO::GetEnumLevelMaps() {
    return AllValues<LevelMap>();
}

void MapSO::SetNextTheme() {
    // Arithmetic on the enum number works because the themes are numbered from 0 without gaps:
    // Theme_04 is 3, and (3 + 1) % 4 gives 0, Theme_01.
    currentTheme = static_cast<ThemeMap>((static_cast<std::int32_t>(currentTheme) + 1) % kThemeCount);
}

void MapSO::SetNextLevel() {
    currentLevel = static_cast<LevelMap>((static_cast<std::int32_t>(currentLevel) + 1) % kLevelCount);
}

std::int32_t MapSO::GetNumberOfThemeHavePass() const {
    return PositionIn(GetEnumThemeMaps(), currentTheme);
}

std::int32_t MapSO::GetNumberOfLevelHavePass() const {
    // The factor is the fixed five levels a theme has, not the length of the level list.
    return PositionIn(GetEnumThemeMaps(), currentTheme) * kLevelsPerTheme +
           PositionIn(GetEnumLevelMaps(), currentLevel);
}

std::int32_t MapSO::GetNumberMapPassFromStartTo(ThemeMap theme, LevelMap level) {
    std::int32_t count = 0;
    for (ThemeMap t : GetEnumThemeMaps())
        for (LevelMap l : GetEnumLevelMaps()) {
            // The count so far is the number of maps before this one: (Theme_02, Level_03) is
            // reached after 5 + 2 = 7 steps.
            if (t == theme && l == level) return count;
            ++count;
        }
    return count;
}

std::int32_t MapSO::GetNumberBetweenTwoLevel(ThemeMap fromTheme, LevelMap fromLevel, ThemeMap toTheme,
                                             LevelMap toLevel) {
    const std::int32_t a = GetNumberMapPassFromStartTo(fromTheme, fromLevel);
    const std::int32_t b = GetNumberMapPassFromStartTo(toTheme, toLevel);
    // Themes wrap by their own count, separately from the maps. From (Theme_04, Level_05) to
    // (Theme_01, Level_01) the themes give 0 - 3 + 4 = 1 and the maps 0 - 19 + 20 = 1.
    _numTheme = static_cast<std::int32_t>(toTheme) - static_cast<std::int32_t>(fromTheme);
    if (_numTheme < 0) _numTheme += kThemeCount;
    const std::int32_t maps = b - a;
    return maps < 0 ? maps + kMapCount : maps;
}

std::int32_t MapSO::GetNumberBetweenTwoTheme() const {
    return _numTheme;
}

ThemeMap MapSO::GetRandomTheme(engine::Random& random) {
    return GetEnumThemeMaps()[static_cast<std::size_t>(random.range(0, kThemeCount))];
}

LevelMap MapSO::GetRandomLevel(engine::Random& random) const {
    const auto levels = GetEnumLevelMaps();
    const auto r = static_cast<std::size_t>(random.range(0, kLevelCount));
    // The modulo keeps the replacement inside the list: when the last level is both drawn and
    // current, the first one is returned.
    if (levels[r] == currentLevel) return levels[(r + 1) % levels.size()];
    return levels[r];
}

AnimationName MapSO::GetAnimationOfMap() const {
    // A theme entry without the level does not end the search: a later entry of the same theme may have it.
    for (const ThemeMapData& theme : allMap) {
        if (theme.theme != currentTheme) continue;
        for (const MapData& map : theme.listMap)
            if (map.level == currentLevel) return map.animationName;
    }
    return AnimationName::Pose_01;
}
