// The map assets, their themes' sceneries and the difficulty progression.

#include "checker/MapChecker.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string_view>

#include <glm/gtc/quaternion.hpp>

#include "Scripts/DataAssets/MapSO.hpp"
#include "checker/CatalogueChecker.hpp"
#include "checker/ValueCheck.hpp"
#include "content/VectorData.hpp"
#include "engine/core/Transform.hpp"

namespace {

// The order counts: CheckLayouts compares the second path's tracks with the first's and words its
// finding that way round.
constexpr std::string_view kMapPaths[] = {"MapSO", "MapSO_New"};

// Props keep out of the space the walls and the character take.
constexpr float kCorridorHalfWidth = 1.8f;
// A prop whose lowest point is at this height or above may hang over the track.
constexpr float kCorridorHeight = 3.0f;

// A middling player (the autoplay bot at skill 0.5): she sees the next obstacle once the one
// before is passed, reacts, moves as pointing does (Fitts: a + b log2(1 + D / W)), lands within a
// spread of the target and corrects once when off, and now and then her attention lapses.
constexpr float kReaction = 0.375f;
constexpr float kMoveBase = 0.175f;
constexpr float kMovePerBit = 0.11f;
constexpr float kAimWidth = 0.02f;
constexpr float kAimSpread = 0.0225f;
// How far from a section's value she may land and still pass, in the same units as the value.
constexpr float kTolerance = 0.05f;
constexpr float kLapseChance = 0.1f;
// A lapse is taken to last anything from the shortest to the longest time, evenly spread.
constexpr float kLapseShortest = 0.8f;
constexpr float kLapseLongest = 2.5f;
// The section seen from the start is 10 units off; each later one 10 less the pass marker's 1.
constexpr float kFirstSight = 10.0f;
constexpr float kLaterSight = 9.0f;
// How much more often a map may be lost than a map of a later theme before it is flagged: about
// the 95 % interval of a win rate measured over 200 attempts.
constexpr float kLaterThemeMargin = 0.08f;

// A move of 0.5 takes 0.175 + 0.11 * log2(26), about 0.69 s. A move of 0 still costs the base
// time, as log2(1) is 0.
float MoveSeconds(float distance) {
    return kMoveBase + kMovePerBit * std::log2(1.0f + distance / kAimWidth);
}

// The chance she is not on the value when the section arrives, `window` seconds after she sees it.
float SectionFailure(float distance, float window) {
    // The time left over once she has reacted and moved; negative when there is not enough. With a
    // window of 2 s and a distance of 0.5 it is 2 - 0.375 - 0.69, about 0.93 s.
    const float slack = window - kReaction - MoveSeconds(distance);
    // Her reaction varies by about a fifth; a late start by more than the slack fails.
    const float spread = 0.2f * kReaction + 0.02f;
    // The chance of being late when `extra` seconds more are needed, with and without a lapse
    // weighed together.
    auto late = [&](float extra) {
        // A smooth step: no slack gives one half, and 0.93 s of slack, nearly ten spreads, gives
        // almost 0.
        const float noLapse = 1.0f / (1.0f + std::exp((slack - extra) / spread));
        // The share of lapses longer than the slack: 1 for a slack up to the shortest lapse, 0
        // from the longest on. For 0.93 s it is (2.5 - 0.93) / 1.7, about 0.92.
        const float longLapse =
            std::clamp((kLapseLongest - (slack - extra)) / (kLapseLongest - kLapseShortest), 0.0f, 1.0f);
        // The larger of the two is taken so that a lapse cannot make her less likely to be late.
        // In the example this comes to about 0.1 * 0.92, or 0.09.
        return (1.0f - kLapseChance) * noLapse + kLapseChance * std::max(longLapse, noLapse);
    };
    // The two-sided tail of a normal distribution: the chance of landing further off than the
    // tolerance, here about 0.026.
    const float miss = std::erfc(kTolerance / (kAimSpread * std::sqrt(2.0f)));
    // The correction costs a second reaction and a short move of 0.1, about 0.83 s together.
    const float fix = kReaction + MoveSeconds(2.0f * kTolerance);
    // She either lands well at once or needs the correction as well. The example ends at about
    // 0.974 * 0.092 + 0.026 * 0.33, close to 0.1.
    return (1.0f - miss) * late(0.0f) + miss * late(fix);
}

}  // namespace

// findings_ is the same list that files_ writes to, so reading problems and failed checks come out
// together in the order they are met.
MapChecker::MapChecker(ContentFiles& files, TrackChecker& tracks, const UserSO* user)
    : files_(files), tracks_(tracks), findings_(files.Out()), user_(user) {}

void MapChecker::CheckLayouts() {
    // One list of track paths for each asset, in the order of kMapPaths. An asset that does not
    // load leaves its list empty, and then no shared track is found.
    std::vector<std::vector<std::string>> tracks;
    for (std::string_view path : kMapPaths) {
        tracks.emplace_back();
        CheckMaps(std::string(path), tracks.back());
    }
    // The second layout is meant to be tried against the first, so it has tracks of its own.
    for (const std::string& t : tracks[1])
        if (std::find(tracks[0].begin(), tracks[0].end(), t) != tracks[0].end()) {
            findings_.Add(ContentFiles::File(kMapPaths[1]), "allMap",
                          "shares the track " + Findings::Quoted(t) + " with " +
                              ContentFiles::File(kMapPaths[0]) + "; it is a layout of its own");
            // One shared track is enough to make the point, so the rest are not listed.
            break;
        }
}

// Null means either that there is no user asset or that the table lacks the name; CheckMaps looks
// at user_ to tell the two apart. The first matching entry wins.
const AnimationAsset* MapChecker::Entry(AnimationName name) const {
    if (!user_) return nullptr;
    for (const AnimationAsset& e : user_->animationList)
        if (e.aniName == name) return &e;
    return nullptr;
}

// Multiplies the chances of passing each section, taking them as independent, and returns the
// rest. Two sections failed one time in ten each give 1 - 0.9 * 0.9 = 0.19.
float MapChecker::Difficulty(const TrackData& track) {
    // The negated comparison also turns away a speed that is not a number, and the division below
    // needs a speed above 0.
    if (track.sections.empty() || !(track.speed > 0)) return 0.0f;
    float previous = PoseStartValue(track.animationName);
    float win = 1.0f;
    for (std::size_t i = 0; i < track.sections.size(); ++i) {
        const TrackData::Section& s = track.sections[i];
        // Distance in sight over speed: at speed 5 she has 2 s for the first section and 1.8 s for
        // each later one.
        const float window = (i == 0 ? kFirstSight : kLaterSight) / track.speed;
        win *= 1.0f - SectionFailure(std::abs(s.value - previous), window);
        // The next move is measured from this section's value, as if she had landed exactly on it.
        previous = s.value;
    }
    return 1.0f - win;
}

// Walks one asset theme by theme and level by level, then compares the difficulties gathered on
// the way. `tracksUsed` receives each distinct track path once, for CheckLayouts to compare
// between the assets.
void MapChecker::CheckMaps(const std::string& path, std::vector<std::string>& tracksUsed) {
    const auto map = files_.LoadRecord<MapSO>(path, "", "");
    if (!map) return;
    const std::string file = ContentFiles::File(path);
    if (!IsDefined(map->currentTheme)) findings_.Add(file, "currentTheme", "not a ThemeMap");
    if (!IsDefined(map->currentLevel)) findings_.Add(file, "currentLevel", "not a LevelMap");
    if (map->allMap.size() != EnumCount<ThemeMap>())
        findings_.Add(file, "allMap",
                      std::to_string(map->allMap.size()) + " themes; the progression has " +
                          std::to_string(EnumCount<ThemeMap>()));

    // Track path to the first level that names it, so that a repeat can point back to it.
    std::map<std::string, std::string> trackOwner;
    std::vector<float> themeDifficulty;
    struct Placed {
        std::string at;
        std::size_t theme;
        float difficulty;
    };
    // Levels whose track loaded, kept with their theme for the comparison after the loop, which
    // needs the later themes too.
    std::vector<Placed> placed;
    for (std::size_t t = 0; t < map->allMap.size(); ++t) {
        const ThemeMapData& theme = map->allMap[t];
        const std::string tat = Findings::Index("allMap", t);
        // The position decides which theme is expected: allMap[2] has to hold the theme numbered
        // 2.
        const auto wantTheme = static_cast<ThemeMap>(t);
        if (theme.theme != wantTheme)
            findings_.Add(file, Findings::Member(tat, "theme"),
                          std::string(IsDefined(theme.theme) ? ToText(theme.theme) : "an unknown theme") +
                              " where " + std::string(ToText(wantTheme)) +
                              " belongs (themes in enumeration order)");
        // The scenery is held against the theme expected at this position, not the one the entry
        // claims to be.
        if (const auto scenery =
                files_.LoadRecord<SceneryData>(theme.themeObj, file, Findings::Member(tat, "themeObj")))
            CheckScenery(theme.themeObj, *scenery, wantTheme);
        if (theme.listMap.size() != EnumCount<LevelMap>())
            findings_.Add(file, Findings::Member(tat, "listMap"),
                          std::to_string(theme.listMap.size()) + " levels; a theme has " +
                              std::to_string(EnumCount<LevelMap>()));
        float themeTotal = 0;
        for (std::size_t l = 0; l < theme.listMap.size(); ++l) {
            const MapData& level = theme.listMap[l];
            const std::string lat = Findings::Index(Findings::Member(tat, "listMap"), l);
            const auto wantLevel = static_cast<LevelMap>(l);
            if (level.level != wantLevel)
                findings_.Add(file, Findings::Member(lat, "level"),
                              std::string(IsDefined(level.level) ? ToText(level.level) : "an unknown level") +
                                  " where " + std::string(ToText(wantLevel)) +
                                  " belongs (levels in enumeration order)");
            const AnimationAsset* entry = Entry(level.animationName);
            // Without the user asset there is no table to look in, and each level would be
            // reported for that one cause.
            if (user_ && !entry) {
                findings_.Add(
                    file, Findings::Member(lat, "animationName"),
                    std::string(IsDefined(level.animationName) ? ToText(level.animationName) : "it") +
                        " has no entry in the animation table of " +
                        ContentFiles::File(CatalogueChecker::kUserPath));
            } else if (entry && entry->state != level.state) {
                findings_.Add(file, Findings::Member(lat, "state"),
                              "the animation table puts " + std::string(ToText(level.animationName)) +
                                  " in " + std::string(ToText(entry->state)));
            }
            // This leans on the order of the enumeration: apart from Walk, whatever is numbered
            // below Pose_01 is refused.
            if (level.animationName != AnimationName::Walk && level.animationName < AnimationName::Pose_01)
                findings_.Add(file, Findings::Member(lat, "animationName"),
                              "a level walks or uses one of the poses");

            if (auto owner = trackOwner.find(level.data); owner != trackOwner.end()) {
                // The skip below keeps a repeated track from being loaded, checked and ranked a
                // second time.
                findings_.Add(file, Findings::Member(lat, "data"), "the same track as " + owner->second);
                continue;
            }
            // Noted before loading, so a track that fails to load is still known to the repeat
            // check and to the comparison between the assets.
            trackOwner[level.data] = lat;
            tracksUsed.push_back(level.data);
            const auto track = files_.LoadRecord<TrackData>(level.data, file, Findings::Member(lat, "data"));
            if (!track) continue;
            if (track->animationName != level.animationName)
                findings_.Add(ContentFiles::File(level.data), "animationName",
                              "laid out for " + std::string(ToText(track->animationName)) + " but " + file +
                                  " " + lat + " plays " + std::string(ToText(level.animationName)));
            // The track is checked against the animation the level plays, even when the track
            // itself names another one.
            tracks_.CheckTrack(level.data, *track, level.animationName);
            const float difficulty = Difficulty(*track);
            themeTotal += difficulty;
            placed.push_back({lat, t, difficulty});
            if (t == 0 && l == 0) {
                // The first map is the lesson: walking, with the tutorial obstacle.
                const bool lesson = std::any_of(
                    track->sections.begin(), track->sections.end(),
                    [](const TrackData::Section& s) { return s.KindOf() == TrackData::Kind::Tutorial; });
                if (level.animationName != AnimationName::Walk || !lesson)
                    findings_.Add(file, Findings::Member(lat, "data"),
                                  "the first map teaches walking and holds the tutorial obstacle");
            }
        }
        // The lower bound of 1 spares a theme without levels a division by zero; its difficulty is
        // then 0.
        themeDifficulty.push_back(themeTotal /
                                  static_cast<float>(std::max<std::size_t>(theme.listMap.size(), 1)));
    }
    // A later theme may open with a relief, but no map is lost more often than a later theme's map
    // by more than a measured rate's interval.
    for (const Placed& a : placed) {
        // The easiest of the later maps that break the margin, so a map gets at most one finding,
        // and that with the clearest contrast. A map lost 30 % of the time is flagged against a
        // later one at 20 %, but not against one at 25 %.
        const Placed* easier = nullptr;
        for (const Placed& b : placed)
            if (b.theme > a.theme && a.difficulty > b.difficulty + kLaterThemeMargin &&
                (!easier || b.difficulty < easier->difficulty))
                easier = &b;
        if (easier)
            findings_.Add(file, Findings::Member(a.at, "data"),
                          "harder than " + easier->at + " of a later theme (a middling player loses " +
                              Findings::Number(100 * a.difficulty) + " % of first attempts there, " +
                              Findings::Number(100 * easier->difficulty) + " % there)");
    }
    // Compares the mean of each theme with the one before; equal counts as no harder. A theme none
    // of whose tracks loaded stands at 0 and so gets this finding as well.
    for (std::size_t t = 1; t < themeDifficulty.size(); ++t)
        if (themeDifficulty[t] <= themeDifficulty[t - 1])
            findings_.Add(file, Findings::Index("allMap", t),
                          "no harder than the theme before it (difficulty " +
                              Findings::Number(themeDifficulty[t]) + " after " +
                              Findings::Number(themeDifficulty[t - 1]) + ")");
}

void MapChecker::CheckScenery(const std::string& path, const SceneryData& scenery, ThemeMap theme) {
    const std::string file = ContentFiles::File(path);
    // Several maps may name one scenery; its contents are checked for the first of them, against
    // the theme expected there.
    if (!files_.FirstTime(file)) return;
    if (scenery.theme != theme)
        findings_.Add(file, "theme",
                      "the scenery of " + std::string(ToText(theme)) + " says " +
                          std::string(IsDefined(scenery.theme) ? ToText(scenery.theme) : "another theme"));
    ValueCheck::Color(findings_, file, "sky", scenery.sky);
    ValueCheck::Color(findings_, file, "ambient", scenery.ambient);
    ValueCheck::Color(findings_, file, "light", scenery.light);
    ValueCheck::Color(findings_, file, "outline", scenery.outline, true);
    ValueCheck::Color(findings_, file, "rim", scenery.rim, true);
    // Filled from the palette first, because the ground, the runway and the parts of the props are
    // looked up in it below.
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < scenery.palette.size(); ++i) {
        const auto& c = scenery.palette[i];
        const std::string at = Findings::Index("palette", i);
        if (!names.insert(c.name).second)
            findings_.Add(file, Findings::Member(at, "name"), Findings::Quoted(c.name) + " twice");
        ValueCheck::Color(findings_, file, Findings::Member(at, "color"), c.color);
        ValueCheck::Color(findings_, file, Findings::Member(at, "emission"), c.emission, true);
    }
    if (!names.count(scenery.ground))
        findings_.Add(file, "ground", Findings::Quoted(scenery.ground) + " is not in the palette");
    if (!names.count(scenery.runway))
        findings_.Add(file, "runway", Findings::Quoted(scenery.runway) + " is not in the palette");
    if (!(scenery.runwayWidth > 0)) findings_.Add(file, "runwayWidth", "not above 0");
    if (!(scenery.length > 0)) findings_.Add(file, "length", "not above 0");

    for (std::size_t p = 0; p < scenery.props.size(); ++p) {
        const auto& prop = scenery.props[p];
        const std::string at = Findings::Index("props", p);
        if (prop.count < 1 || prop.count > SceneryData::Prop::kMaxCopies)
            findings_.Add(file, Findings::Member(at, "count"),
                          "outside 1 to " + std::to_string(SceneryData::Prop::kMaxCopies));
        ValueCheck::Vec(findings_, file, Findings::Member(at, "start"), prop.start, 3);
        ValueCheck::Vec(findings_, file, Findings::Member(at, "step"), prop.step, 3, true);
        if (prop.parts.empty()) findings_.Add(file, Findings::Member(at, "parts"), "no parts");
        for (std::size_t q = 0; q < prop.parts.size(); ++q) {
            const auto& part = prop.parts[q];
            const std::string pat = Findings::Index(Findings::Member(at, "parts"), q);
            if (part.shape != "box" && part.shape != "cylinder" && part.shape != "sphere" &&
                part.shape != "capsule")
                findings_.Add(file, Findings::Member(pat, "shape"),
                              Findings::Quoted(part.shape) + " is not box, cylinder, sphere or capsule");
            if (!names.count(part.color))
                findings_.Add(file, Findings::Member(pat, "color"),
                              Findings::Quoted(part.color) + " is not in the palette");
            ValueCheck::Vec(findings_, file, Findings::Member(pat, "offset"), part.offset, 3, true);
            ValueCheck::Vec(findings_, file, Findings::Member(pat, "rotation"), part.rotation, 3, true);
            ValueCheck::Vec(findings_, file, Findings::Member(pat, "size"), part.size, 3);
            // Without a usable size and start the box cannot be placed, so the part skips the test
            // against the corridor.
            if (!ValueCheck::IsVec(part.size, 3) || !ValueCheck::IsVec(prop.start, 3)) continue;
            // Half the size on each axis, whatever the shape: round parts are measured by their
            // box too. A negative size counts as a positive one.
            const glm::vec3 half = glm::abs(ToVec3(part.size)) * 0.5f;
            const glm::mat3 turn = glm::mat3_cast(engine::Transform::quatFromEuler(ToVec3(part.rotation)));
            // Half the size of the upright box around the turned part. The columns of `turn` are
            // the part's own axes, and each adds its reach along x, y and z. Half sizes of (2,
            // 0.5, 0.5) turned a quarter about z give (0.5, 2, 0.5).
            glm::vec3 extent(0.0f);
            for (int k = 0; k < 3; ++k)
                extent += glm::abs(turn[k]) * half[k];
            // Copies on a line lie between the first and the last; mirrored ones are symmetric.
            for (std::int32_t n : {0, std::max(prop.count - 1, 0)}) {
                // Copy n stands n steps from the start. With start x 3, step x -1 and three
                // copies, the last one is at x 1. A count below 1 is held at copy 0 by the loop's
                // bounds.
                const glm::vec3 centre =
                    ToVec3(prop.start) + ToVec3(prop.step) * static_cast<float>(n) + ToVec3(part.offset);
                // The part's span in x must overlap -1.8 to 1.8 and its underside must be below 3.
                // A centre at x 2 with an extent of 0.5 reaches in to 1.5 and is reported; at 2.5
                // it stays outside. Its place along the track plays no part.
                const bool onRunway = centre.x - extent.x < kCorridorHalfWidth &&
                                      centre.x + extent.x > -kCorridorHalfWidth &&
                                      centre.y - extent.y < kCorridorHeight;
                if (onRunway) {
                    findings_.Add(file, pat,
                                  "stands in the track's way (x " + Findings::Number(centre.x - extent.x) +
                                      " to " + Findings::Number(centre.x + extent.x) +
                                      "; props keep beyond " + Findings::Number(kCorridorHalfWidth) +
                                      " either side)");
                    // Once the first copy is reported the last is not tried, so a part gets one
                    // finding at most.
                    break;
                }
            }
        }
    }
}
