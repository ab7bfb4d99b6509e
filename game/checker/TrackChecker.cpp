// The tracks (sections, walls, wooden obstacles, the lesson, coins) and the track look.

#include "checker/TrackChecker.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "checker/PoseProbe.hpp"
#include "checker/ValueCheck.hpp"
#include "content/VectorData.hpp"
#include "scenes/CharacterPoser.hpp"

namespace {

// Names both the record to load and, through ContentFiles::File, the file that findings about the
// look cite.
constexpr std::string_view kLookPath = "TrackLook";

// The glass walls' tolerance around their target value.
constexpr float kFit = 0.05f;
// At TrackChecker::kWoodMargin either side of the level's value, the planks miss the bones by this
// much at least (boxes that only graze are a coin toss).
constexpr float kWoodGap = 0.02f;
// Units per second, inclusive: a speed of exactly 6 passes, while 0 does not.
constexpr float kMaxSpeed = 6.0f;

// The tolerance absorbs the rounding of float positions. A NaN makes the comparison false, so an
// unusable distance is reported rather than passed.
bool Near(float a, float b, float tolerance = 1e-3f) {
    return std::abs(a - b) <= tolerance;
}

// "0.12-0.31, 0.8-1": the sampled drag values where `flags` holds `want`.
std::string Ranges(const std::vector<bool>& flags, bool want) {
    std::string out;
    int start = -1;
    // Runs one step past the last flag, where `on` is forced to false, so a run that reaches the
    // final sample is still closed and written. With flags {hit, clear, clear, hit} and want =
    // false, the run opens at i = 1, closes at i = 3 and covers 0.01 to 0.02.
    for (int i = 0; i <= static_cast<int>(flags.size()); ++i) {
        const bool on = i < static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(i)] == want;
        if (on && start < 0) start = i;
        if (!on && start >= 0) {
            if (!out.empty()) out += ", ";
            out += Findings::Number(PoseProbe::SampleValue(start));
            // A run of a single sample is written as one number, without a dash.
            if (i - 1 > start) out += "-" + Findings::Number(PoseProbe::SampleValue(i - 1));
            start = -1;
        }
    }
    return out.empty() ? "none" : out;
}

}  // namespace

// Keeps references only, so files, media and characters must outlive the checker. Findings go to
// the same object that files.Out() hands out.
TrackChecker::TrackChecker(ContentFiles& files, MediaChecker& media, CharacterChecker& characters)
    : files_(files), media_(media), characters_(characters), findings_(files.Out()) {}

void TrackChecker::CheckTrackLook() {
    look_ = files_.LoadRecord<TrackLookData>(std::string(kLookPath), "", "");
    // Leaves look_ empty when the record did not load; CheckTrack then skips measuring posing
    // walls against the panel.
    if (!look_) return;
    const std::string file = ContentFiles::File(kLookPath);
    const TrackLookData& l = *look_;
    const std::pair<const char*, float> positive[] = {{"panelWidth", l.panelWidth},
                                                      {"panelHeight", l.panelHeight},
                                                      {"panelThickness", l.panelThickness},
                                                      {"openingWidth", l.openingWidth},
                                                      {"openingHeight", l.openingHeight},
                                                      {"frameThickness", l.frameThickness},
                                                      {"signSize", l.signSize},
                                                      {"wallColliderDepth", l.wallColliderDepth},
                                                      {"coinRadius", l.coinRadius},
                                                      {"coinThickness", l.coinThickness},
                                                      {"markerOffset", l.markerOffset}};
    // The test is negated, rather than written as value <= 0, so that a NaN is reported too.
    for (const auto& [name, value] : positive)
        if (!(value > 0)) findings_.Add(file, name, "not above 0");
    if (l.silhouetteMargin < 0) findings_.Add(file, "silhouetteMargin", "below 0");
    for (const auto* name : {"coinCollider", "markerSize"}) {
        const auto& v = std::string_view(name) == "coinCollider" ? l.coinCollider : l.markerSize;
        // IsVec comes first because its failure ends the condition: ToVec3 is read only once the
        // vector is known to hold three finite numbers.
        if (!ValueCheck::IsVec(v, 3) || ToVec3(v).x <= 0 || ToVec3(v).y <= 0 || ToVec3(v).z <= 0)
            findings_.Add(file, name, "expected 3 numbers above 0");
    }
    for (const auto& [name, path] : {std::pair{"glassMaterial", &l.glassMaterial},
                                     {"frameMaterial", &l.frameMaterial},
                                     {"woodMaterial", &l.woodMaterial},
                                     {"coinMaterial", &l.coinMaterial}})
        media_.CheckMaterial(*path, file, name);
    // The doorway takes the character at every value that fits: her width and the tolerance either side.
    if (const CharacterData* model = characters_.FirstModel()) {
        const CharacterPoser poser(*model);
        std::vector<glm::mat4> rest;
        poser.Pose(nullptr, 0, rest);
        std::vector<engine::LimbPose> limbs;
        poser.Limbs(model->body, rest, limbs);
        // Both are measured from the origin: `half` is the farthest reach to either side of x = 0,
        // `top` the greatest height. Each limb end counts with its radius around it.
        float half = 0, top = 0;
        for (const auto& limb : limbs) {
            half = std::max({half, std::abs(limb.start.x) + limb.radius, std::abs(limb.end.x) + limb.radius});
            top = std::max({top, limb.start.y + limb.radius, limb.end.y + limb.radius});
        }
        // Doubled because the opening is centred and the character may be off to either side. The
        // shift is taken once, from 0.5 to 0.55, so it stands for every wall only while WalkX
        // rises evenly. If `half` is 0.4 and that step moves her 0.1, the opening needs 2 * 0.5 =
        // 1.0.
        const float need = 2.0f * (half + TrackData::WalkX(0.5f + kFit) - TrackData::WalkX(0.5f));
        if (l.openingWidth < need)
            findings_.Add(file, "openingWidth",
                          Findings::Number(l.openingWidth) +
                              " is too narrow for the character at the wall's tolerance (" +
                              Findings::Number(need) + ")");
        if (l.openingHeight < top)
            findings_.Add(file, "openingHeight", "lower than the character (" + Findings::Number(top) + ")");
        if (l.panelHeight < l.openingHeight) findings_.Add(file, "panelHeight", "lower than the doorway");
    }
    // Needs no model, so it runs even when the doorway could not be measured against one. Only
    // value 0 is tried, which covers value 1 as long as WalkX is symmetric about x = 0. With
    // WalkX(0) at -1.5 and an opening of 1, the panel must be at least 4 wide.
    if (l.panelWidth * 0.5f < std::abs(TrackData::WalkX(0.0f)) + l.openingWidth * 0.5f)
        findings_.Add(file, "panelWidth", "the doorway at the edge values runs off the panel");
}

// Checks speed, then each section, then the coins, and keeps going after a finding so that one run
// reports as much as it can. Only the first call for a path does any work, so the animation given
// then is the one its planks and poses are tested with.
void TrackChecker::CheckTrack(const std::string& path, const TrackData& track, AnimationName animation) {
    if (!files_.FirstTime(path)) return;
    const std::string file = ContentFiles::File(path);
    // Relies on the numbering of AnimationName: Pose_01 and everything after it is a pose,
    // everything before it a walk. A new walking animation has to be numbered below Pose_01.
    const bool posing = animation >= AnimationName::Pose_01;
    if (!(track.speed > 0 && track.speed <= kMaxSpeed))
        findings_.Add(file, "speed",
                      Findings::Number(track.speed) + " units per second is outside 0 to " +
                          Findings::Number(kMaxSpeed));
    if (track.sections.empty()) findings_.Add(file, "sections", "no sections: the level could never be won");

    for (std::size_t i = 0; i < track.sections.size(); ++i) {
        const TrackData::Section& s = track.sections[i];
        const std::string at = Findings::Index("sections", i);
        const float want = TrackData::kSectionSpacing * static_cast<float>(i + 1);
        // The first section is held to a fixed place, later ones to the section before them, so a
        // shift is reported where it starts and not again for all that follow. With a spacing of
        // 10, distances 10, 21, 31 give one finding; 10, 21, 30 give two, for gaps of 11 and 9.
        if (i == 0 && !Near(s.z, want)) {
            findings_.Add(file, Findings::Member(at, "z"),
                          Findings::Number(s.z) + "; the first section stands " +
                              Findings::Number(TrackData::kSectionSpacing) + " along the track");
        } else if (i > 0 && !Near(s.z - track.sections[i - 1].z, TrackData::kSectionSpacing)) {
            findings_.Add(file, Findings::Member(at, "z"),
                          Findings::Number(s.z) + " is " + Findings::Number(s.z - track.sections[i - 1].z) +
                              " after the section before it (" + Findings::Number(track.sections[i - 1].z) +
                              "); sections stand " + Findings::Number(TrackData::kSectionSpacing) + " apart");
        }
        // Numbers count from 1 while the index counts from 0, so section 0 must carry 1.
        if (s.idObstacle != static_cast<std::int32_t>(i + 1))
            findings_.Add(file, Findings::Member(at, "idObstacle"),
                          std::to_string(s.idObstacle) + " where " + std::to_string(i + 1) +
                              " belongs: the pass detector wakes the section numbered one past the passes");
        if (!(s.value >= 0 && s.value <= 1))
            findings_.Add(file, Findings::Member(at, "value"),
                          Findings::Number(s.value) + " is outside 0 to 1");
        const TrackData::Kind kind = s.KindOf();
        // An unknown kind counts as not wood here, so its planks are reported as well as its kind.
        if (kind != TrackData::Kind::Wood && !s.boxes.empty())
            findings_.Add(file, Findings::Member(at, "boxes"), "planks belong to wooden obstacles only");
        if (kind != TrackData::Kind::Tutorial && (!s.listOfArea.empty() || s.obstacleNumber != 0))
            findings_.Add(file, Findings::Member(at, "listOfArea"),
                          "ranges belong to the tutorial obstacle only");
        switch (kind) {
            case TrackData::Kind::Unknown:
                findings_.Add(file, Findings::Member(at, "kind"),
                              Findings::Quoted(s.kind) + " is not glass, wood or tutorial");
                break;
            case TrackData::Kind::Wood:
                if (!posing) {
                    findings_.Add(file, Findings::Member(at, "kind"),
                                  "a wooden obstacle on a walking track is never judged; walls only");
                } else {
                    CheckWood(file, at, s, animation);
                }
                break;
            case TrackData::Kind::Tutorial:
                CheckTutorial(file, at, s);
                break;
            case TrackData::Kind::Glass:
                break;
        }
        // A posing wall's cut-out fits on the panel.
        const PoseProbe* probe = posing && s.IsWall() && look_ ? characters_.Probe(animation) : nullptr;
        // The probe is null on a walking track, for a section that is not a wall, when the look
        // did not load, or when the character checker has none to give; the panel test is skipped
        // in each case.
        if (probe) {
            // A value outside 0 to 1 has already been reported above; clamping keeps the pose
            // inside the range that can be sampled.
            for (const engine::LimbPose& l : probe->LimbsAt(std::clamp(s.value, 0.0f, 1.0f))) {
                const float r = l.radius + look_->silhouetteMargin;
                // The panel is centred on x = 0, so the farther limb end decides, whichever side
                // it is on. Ends at -0.9 and 0.4 with radius 0.1 and margin 0.05 reach 1.05, which
                // needs a panel at least 2.1 wide.
                const float reach = std::max(std::abs(l.start.x), std::abs(l.end.x)) + r;
                const float top = std::max(l.start.y, l.end.y) + r;
                if (reach > look_->panelWidth * 0.5f || top > look_->panelHeight) {
                    findings_.Add(file, Findings::Member(at, "value"),
                                  "the pose at " + Findings::Number(s.value) + " reaches off the panel");
                    // One limb off the panel is enough; the rest would repeat the same finding.
                    break;
                }
            }
        }
    }
    CheckCoins(file, track, posing);
}

// Works from cheap to costly: the shape of each plank first, then the planks against every sampled
// pose, then the exact values around the level's own. The later steps have meaning only if the
// earlier ones pass.
void TrackChecker::CheckWood(const std::string& file, const std::string& at, const TrackData::Section& s,
                             AnimationName animation) {
    if (s.boxes.empty()) {
        findings_.Add(file, Findings::Member(at, "boxes"), "a wooden obstacle has at least one plank");
        return;
    }
    std::vector<engine::OrientedBox> planks;
    std::vector<engine::OrientedBox> grown;
    // A malformed plank does not stop the others from being looked at, but it does stop the pose
    // tests: with a plank left out, the pose could seem to clear an obstacle that it hits.
    bool shapesOk = true;
    for (std::size_t b = 0; b < s.boxes.size(); ++b) {
        const TrackData::WoodBox& box = s.boxes[b];
        const std::string bat = Findings::Index(Findings::Member(at, "boxes"), b);
        if (!ValueCheck::IsVec(box.center, 3) || !ValueCheck::IsVec(box.size, 3)) {
            // Vec reports only a vector that is wrong, so calling it for both names just the
            // faulty one.
            ValueCheck::Vec(findings_, file, Findings::Member(bat, "center"), box.center, 3);
            ValueCheck::Vec(findings_, file, Findings::Member(bat, "size"), box.size, 3);
            shapesOk = false;
            continue;
        }
        const glm::vec3 c = ToVec3(box.center), size = ToVec3(box.size);
        if (size.x <= 0 || size.y <= 0 || size.z <= 0) {
            findings_.Add(file, Findings::Member(bat, "size"), "every edge is above 0");
            shapesOk = false;
        }
        // Measures the far face, not the centre: a centre 0.7 from the section with a depth of 0.8
        // reaches 1.1 and is reported.
        if (std::abs(c.z) + size.z * 0.5f > 1.0f)
            findings_.Add(file, Findings::Member(bat, "center"),
                          "a plank keeps within 1 unit of its section");
        // The slack of 0.01 lets a plank resting on the ground pass despite rounding.
        if (c.y - size.y * 0.5f < -0.01f)
            findings_.Add(file, Findings::Member(bat, "center"), "reaches below the ground");
        planks.push_back(PoseProbe::SweptPlank(box));
        // The same planks enlarged by the gap, used only for the near-miss test at the end.
        grown.push_back(PoseProbe::SweptPlank(box, kWoodGap));
    }
    const PoseProbe* found = shapesOk ? characters_.Probe(animation) : nullptr;
    if (!found) return;
    const PoseProbe& probe = *found;
    const std::vector<bool> hits = probe.HitSamples(planks);
    const std::string pose(ToText(animation));
    // A useful obstacle needs both: some sampled pose that clears it and some that hits it.
    const bool anyClear = std::find(hits.begin(), hits.end(), false) != hits.end();
    const bool anyHit = std::find(hits.begin(), hits.end(), true) != hits.end();
    if (!anyClear) {
        findings_.Add(file, Findings::Member(at, "boxes"), "no point of " + pose + " clears it");
        return;
    }
    if (!anyHit) {
        findings_.Add(file, Findings::Member(at, "boxes"),
                      "every point of " + pose + " clears it: it tests nothing");
        return;
    }
    // For a value of 0.5 this tries 0.47, 0.5 and 0.53. A margin point beyond the ends of the drag
    // is skipped, since the player cannot reach it: at 0.99 only 0.96 and 0.99 are tried.
    for (float v : {s.value - kWoodMargin, s.value, s.value + kWoodMargin}) {
        if (v < 0 || v > 1) continue;
        // Asks for the exact value instead of reading `hits`, which knows the pose only every
        // 0.01; `hits` serves the message.
        if (probe.Touches(planks, v)) {
            findings_.Add(file, Findings::Member(at, "value"),
                          "the level's value " + Findings::Number(s.value) + " does not clear it with " +
                              Findings::Number(kWoodMargin) + " to spare (" + pose + " clears it at " +
                              Ranges(hits, false) + ")");
            return;
        }
    }
    // The grown planks are tried at the level's own value only; the margin points are merely held
    // to not touching.
    if (probe.Touches(grown, s.value))
        findings_.Add(file, Findings::Member(at, "boxes"),
                      "at the level's value " + Findings::Number(s.value) +
                          " the planks miss the character by less than " + Findings::Number(kWoodGap));
}

void TrackChecker::CheckTutorial(const std::string& file, const std::string& at,
                                 const TrackData::Section& s) {
    const std::string rat = Findings::Member(at, "listOfArea");
    // CheckTrack has already compared idObstacle with the section's position, so this ties the
    // lesson to the same number.
    if (s.obstacleNumber != s.idObstacle)
        findings_.Add(file, Findings::Member(at, "obstacleNumber"),
                      std::to_string(s.obstacleNumber) + " is not the number of the wall it guards (" +
                          std::to_string(s.idObstacle) + ")");
    if (s.listOfArea.empty()) {
        findings_.Add(file, rat, "no ranges: the lesson would never stop the track");
        return;
    }
    std::vector<glm::vec2> ranges;
    for (std::size_t i = 0; i < s.listOfArea.size(); ++i) {
        const auto& r = s.listOfArea[i];
        // IsVec must stay first: it guarantees that r[0] and r[1] exist. One bad range ends the
        // check, because an incomplete set would produce false gaps below.
        if (!ValueCheck::IsVec(r, 2) || r[0] > r[1] || r[0] < 0 || r[1] > 1) {
            findings_.Add(file, Findings::Index(rat, i), "a range is [from, to] with 0 <= from <= to <= 1");
            return;
        }
        ranges.emplace_back(r[0], r[1]);
    }
    // Both ends belong to a range, and ranges may overlap or come in any order.
    auto inRange = [&](float v) {
        return std::any_of(ranges.begin(), ranges.end(),
                           [v](const glm::vec2& r) { return r.x <= v && v <= r.y; });
    };
    // The ranges are where the wall would be hit: all of it, and nothing that fits.
    for (int i = 0; i <= 200; ++i) {
        // Steps of 0.005 from 0 to 1, worked out from i so that rounding does not build up.
        const float v = static_cast<float>(i) * 0.005f;
        const float d = std::abs(v - s.value);
        // The 1e-4 slack leaves the exact edge of the tolerance undecided, so a range may end on
        // it. For a wall at 0.5, the ranges [0, 0.45] and [0.55, 1] pass: 0.445 must be covered,
        // 0.455 must not be, and 0.45 itself may go either way.
        if (d > kFit + 1e-4f && !inRange(v)) {
            findings_.Add(file, rat,
                          "drag value " + Findings::Number(v) + " would hit the wall (value " +
                              Findings::Number(s.value) + ") without the lesson stopping the track");
            return;
        }
        if (d < kFit - 1e-4f && inRange(v)) {
            findings_.Add(file, rat,
                          "drag value " + Findings::Number(v) + " fits the wall (value " +
                              Findings::Number(s.value) + ") but the lesson stops the track there");
            return;
        }
        // Below 0.5 the hint points right, from 0.5 on it points left: towards the gap.
        if (inRange(v) && (v < 0.5f) != (v < s.value)) {
            // Together with the coverage test, this keeps the wall's value within about 0.05 of
            // 0.5. At 0.6, drag value 0.5 is 0.1 off and must be in a range, yet its hint points
            // left while the gap lies to the right.
            findings_.Add(file, rat,
                          "at drag value " + Findings::Number(v) +
                              " the avoid hint points away from the wall's gap at " +
                              Findings::Number(s.value));
            return;
        }
    }
}

void TrackChecker::CheckCoins(const std::string& file, const TrackData& track, bool posing) {
    if (track.sections.empty()) return;
    // The line a good player follows: from the start to each wall's value in turn.
    std::vector<glm::vec2> line{{0.0f, TrackData::WalkX(PoseStartValue(track.animationName))}};
    // Each point holds the distance along the track in x and the sideways place in y.
    for (const TrackData::Section& s : track.sections)
        line.emplace_back(s.z, TrackData::WalkX(s.value));
    // Takes the first stretch whose far end is at or beyond z, so it counts on sections being
    // sorted by distance. Between (10, -1) and (20, 1), a z of 15 gives u = 0.5 and a sideways
    // place of 0.
    auto lineX = [&](float z) {
        for (std::size_t i = 1; i < line.size(); ++i)
            if (z <= line[i].x) {
                // The floor of 1e-3 avoids dividing by zero when two sections stand at the same
                // distance.
                const float u = (z - line[i - 1].x) / std::max(line[i].x - line[i - 1].x, 1e-3f);
                return glm::mix(line[i - 1].y, line[i].y, std::clamp(u, 0.0f, 1.0f));
            }
        return line.back().y;
    };
    const float end = track.sections.back().z;
    for (std::size_t i = 0; i < track.coins.size(); ++i) {
        const std::string at = Findings::Index("coins", i);
        if (!ValueCheck::IsVec(track.coins[i], 3)) {
            findings_.Add(file, at, "expected 3 numbers [x, y, distance]");
            continue;
        }
        const glm::vec3 c = ToVec3(track.coins[i]);
        // The last section's own distance passes here but is then caught by the obstacle test, so
        // in effect the last coin stands at least 1 unit before it.
        if (c.z <= 0 || c.z > end) {
            findings_.Add(
                file, at,
                "distance " + Findings::Number(c.z) + " is not between the start and the last section");
            continue;
        }
        for (const TrackData::Section& s : track.sections)
            if (std::abs(s.z - c.z) < 1.0f) {
                findings_.Add(file, at, "inside the obstacle at " + Findings::Number(s.z));
                break;
            }
        // In a posing level the character stays at x = 0, so the line applies to walking tracks
        // only.
        const float want = posing ? 0.0f : lineX(c.z);
        if (std::abs(c.x - want) > 0.2f)
            findings_.Add(file, at,
                          "x " + Findings::Number(c.x) + " is off the line a good player follows (x " +
                              Findings::Number(want) + " there)");
        // Both bounds are allowed. This and the sideways test are independent, so one coin can be
        // reported for each.
        if (c.y < 0.5f || c.y > 1.4f)
            findings_.Add(file, at, "height " + Findings::Number(c.y) + " is out of the body's reach");
    }
}
