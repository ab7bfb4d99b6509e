// The character models, the animation timelines and the poses measured on the posed rig.

#include "checker/CharacterChecker.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "Scripts/DataAssets/SkinId.hpp"
#include "checker/ValueCheck.hpp"
#include "content/LookData.hpp"
#include "content/VectorData.hpp"
#include "scenes/CharacterBuilder.hpp"
#include "scenes/PlayerBuilder.hpp"
#include "scenes/Wardrobe.hpp"

namespace {

// Drag values 0.1 apart change at least this much of the silhouette (square units), seen from the
// front: about an arm moved most of its width.
constexpr float kMinChange = 0.08f;

// CheckModels reports each of these names that a model lacks. CheckPose looks up hands, upper
// arms, chest and feet by the same spellings, so renaming a bone means changing both.
const std::vector<std::string_view> kRequiredBones = {
    "Hips",       "Spine",  "Chest",      "Neck",       "Head",   "UpperArm_L",
    "LowerArm_L", "Hand_L", "UpperArm_R", "LowerArm_R", "Hand_R", "UpperLeg_L",
    "LowerLeg_L", "Foot_L", "UpperLeg_R", "LowerLeg_R", "Foot_R"};

// Exactly two components must be nearly zero, so (0, -1, 0) passes whatever its sign or length,
// (0, 0.7, 0.7) fails with one zero and (0, 0, 0) fails with three.
bool IsAxisAligned(const glm::vec3& axis) {
    int zeros = 0;
    for (int i = 0; i < 3; ++i)
        if (std::abs(axis[i]) < 1e-6f) ++zeros;
    return zeros == 2;
}

// The lowest point of a pose's limbs.
float LowestPoint(const std::vector<engine::LimbPose>& limbs) {
    float low = std::numeric_limits<float>::max();
    // A capsule is lowest at one of its ends, a radius below the centre line: ends at 0.10 and
    // 0.04 with radius 0.04 give 0.00. An empty list returns the largest float, which CheckPose
    // would report as off the ground.
    for (const engine::LimbPose& l : limbs)
        low = std::min({low, l.start.y - l.radius, l.end.y - l.radius});
    return low;
}

}  // namespace

// Serves both a model's renderers and a skin's parts; `field` is the path of the limb list. A bad
// limb does not stop the rest, and one limb can yield several findings.
void CharacterChecker::CheckLimbs(const std::vector<CharacterData::Limb>& limbs,
                                  const std::set<std::string, std::less<>>& bones, const std::string& file,
                                  const std::string& field) {
    if (limbs.empty()) findings_.Add(file, field, "no limbs");
    for (std::size_t i = 0; i < limbs.size(); ++i) {
        const CharacterData::Limb& l = limbs[i];
        const std::string at = Findings::Index(field, i);
        if (!bones.count(l.bone))
            findings_.Add(file, Findings::Member(at, "bone"), "no bone " + Findings::Quoted(l.bone));
        if (l.shape != "capsule" && l.shape != "box")
            findings_.Add(file, Findings::Member(at, "shape"),
                          Findings::Quoted(l.shape) + " is not capsule or box");
        if (!(l.length > 0)) findings_.Add(file, Findings::Member(at, "length"), "not above 0");
        if (!(l.radius > 0)) findings_.Add(file, Findings::Member(at, "radius"), "not above 0");
        ValueCheck::Vec(findings_, file, Findings::Member(at, "offset"), l.offset, 3, true);
        ValueCheck::Vec(findings_, file, Findings::Member(at, "axis"), l.axis, 3);
        // The length is taken only when the axis has three components. A zero axis has the right
        // size but gives the limb no direction, so it needs this test of its own.
        if (ValueCheck::IsVec(l.axis, 3) && glm::length(ToVec3(l.axis)) < 1e-6f)
            findings_.Add(file, Findings::Member(at, "axis"), "has no length");
    }
}

void CharacterChecker::CheckLooks() {
    // Limbs are checked against bone names, so CheckModels has to run first; without a first model
    // all the looks are passed over.
    const CharacterData* model = FirstModel();
    if (!model) return;
    std::set<std::string, std::less<>> bones;
    for (const CharacterData::Bone& b : model->bones)
        bones.insert(b.name);
    // Each skin's material is named after the skin, and its look after the material.
    for (std::string_view skin : EnumTexts<SkinId>::texts) {
        const std::string path = std::string(Wardrobe::kLooksFolder) + std::string(skin);
        const auto look = files_.LoadRecord<LookData>(path, "", "");
        if (!look) continue;
        const std::string file = ContentFiles::File(path);
        if (look->name != skin)
            findings_.Add(file, "name", "not " + Findings::Quoted(skin) + ", its file's name");
        ValueCheck::Color(findings_, file, "hair", look->hair);
        for (std::size_t i = 0; i < look->parts.size(); ++i) {
            const LookData::Part& part = look->parts[i];
            const std::string at = Findings::Index("parts", i);
            if (part.name.empty()) findings_.Add(file, Findings::Member(at, "name"), "empty");
            ValueCheck::Color(findings_, file, Findings::Member(at, "color"), part.color);
            CheckLimbs(part.limbs, bones, file, Findings::Member(at, "limbs"));
        }
    }
}

CharacterChecker::CharacterChecker(ContentFiles& files, MediaChecker& media)
    : files_(files), media_(media), findings_(files.Out()) {}

// Models that failed to load are left out, so positions here need not match kModelPaths. The
// pointers lead into models_ and are void once CheckModels clears it.
std::vector<const CharacterData*> CharacterChecker::Models() const {
    std::vector<const CharacterData*> out;
    for (const auto& m : models_)
        if (m) out.push_back(&*m);
    return out;
}

// Looks at slot 0 alone: if that model failed, the second is not used in its place.
const CharacterData* CharacterChecker::FirstModel() const {
    return !models_.empty() && models_[0] ? &*models_[0] : nullptr;
}

const engine::TimelineAsset* CharacterChecker::Timeline(AnimationName name) const {
    const auto it = timelines_.find(name);
    return it != timelines_.end() ? it->second.get() : nullptr;
}

// Builds the samples on the first successful call and returns the same object afterwards. Null is
// not stored, so asking before the timeline is loaded does not block a later call.
const PoseProbe* CharacterChecker::Probe(AnimationName name) {
    if (auto it = probes_.find(name); it != probes_.end()) return it->second.get();
    const engine::TimelineAsset* timeline = Timeline(name);
    if (!timeline || Models().empty()) return nullptr;
    return probes_.emplace(name, std::make_unique<PoseProbe>(Models(), *timeline)).first->second.get();
}

void CharacterChecker::CheckModels() {
    models_.clear();
    for (std::string_view path : CharacterBuilder::kModelPaths) {
        auto model = files_.LoadRecord<CharacterData>(std::string(path), "", "");
        // A failed model is stored as an empty slot before the early continue. That keeps slot i
        // on path i of kModelPaths, which FirstModel and the comparison of the two models below
        // depend on.
        models_.push_back(model);
        if (!model) continue;
        const std::string file = ContentFiles::File(path);
        std::set<std::string, std::less<>> names;
        for (std::size_t i = 0; i < model->bones.size(); ++i) {
            const CharacterData::Bone& b = model->bones[i];
            const std::string at = Findings::Index("bones", i);
            if (b.name.empty()) findings_.Add(file, Findings::Member(at, "name"), "empty");
            // The set grows as the bones are read, so it serves two tests: a failed insert means
            // the name was used before, and a parent listed further down is not in it yet. An
            // empty parent is accepted.
            if (!names.insert(b.name).second)
                findings_.Add(file, Findings::Member(at, "name"), Findings::Quoted(b.name) + " twice");
            if (!b.parent.empty() && !names.count(b.parent))
                findings_.Add(file, Findings::Member(at, "parent"),
                              Findings::Quoted(b.parent) + " is not a bone listed before this one");
            ValueCheck::Vec(findings_, file, Findings::Member(at, "position"), b.position, 3);
            ValueCheck::Vec(findings_, file, Findings::Member(at, "rotation"), b.rotation, 3, true);
        }
        for (std::string_view required : kRequiredBones)
            if (!names.count(required)) findings_.Add(file, "bones", "no bone " + Findings::Quoted(required));

        std::map<std::string, int, std::less<>> bodyLimbs;
        std::vector<std::pair<const CharacterData::Renderer*, std::string>> renderers{
            {&model->body, "body"}, {&model->detail, "detail"}};
        for (std::size_t i = 0; i < model->parts.size(); ++i)
            renderers.emplace_back(&model->parts[i], Findings::Index("parts", i));
        for (const auto& [renderer, rat] : renderers) {
            media_.CheckMaterial(renderer->material, file, Findings::Member(rat, "material"));
            ValueCheck::Vec(findings_, file, Findings::Member(rat, "front"), renderer->front, 3, true);
            CheckLimbs(renderer->limbs, names, file, Findings::Member(rat, "limbs"));
            for (std::size_t i = 0; i < renderer->limbs.size(); ++i) {
                const CharacterData::Limb& l = renderer->limbs[i];
                const std::string at = Findings::Index(Findings::Member(rat, "limbs"), i);
                // Comparing addresses singles out the body renderer; limbs of the detail and the
                // parts are neither counted nor held to the axis rule.
                if (renderer == &model->body) {
                    ++bodyLimbs[l.bone];
                    // The bone's collider is the box around this limb, square to the bone's axes.
                    if (ValueCheck::IsVec(l.axis, 3) && !IsAxisAligned(ToVec3(l.axis)))
                        findings_.Add(
                            file, Findings::Member(at, "axis"),
                            "a body limb runs along one of its bone's axes, so its collider box fits it");
                }
            }
        }
        // Goes through the bones rather than the counts, so a bone without a body limb shows up as
        // 0. That is reported just as 2 would be.
        for (const CharacterData::Bone& b : model->bones) {
            const int n = bodyLimbs.count(b.name) ? bodyLimbs[b.name] : 0;
            if (n != 1)
                findings_.Add(file, "body.limbs",
                              "bone " + Findings::Quoted(b.name) + " has " + std::to_string(n) +
                                  " body limbs; each bone has one, for its collider");
        }
    }
    // Both models are driven by one animation at one time, so they share their bones.
    if (models_.size() == 2 && models_[0] && models_[1]) {
        // Vectors keep the order, so the same names listed differently are a mismatch too: Hips,
        // Spine against Spine, Hips fails.
        std::vector<std::string> a, b;
        for (const auto& bone : models_[0]->bones)
            a.push_back(bone.name);
        for (const auto& bone : models_[1]->bones)
            b.push_back(bone.name);
        if (a != b)
            findings_.Add(ContentFiles::File(CharacterBuilder::kModelPaths[1]), "bones",
                          "not the same bones as " + ContentFiles::File(CharacterBuilder::kModelPaths[0]));
    }
    // The target pose's outline, drawn over the character in posing levels.
    media_.CheckMaterial(std::string(PlayerBuilder::kOutlineMaterial), "", "");
}

void CharacterChecker::CheckAnimation(const AnimationAsset& e, std::string_view file, const std::string& at) {
    // Relies on the enumeration listing the poses last: every value from Pose_01 on is taken as a
    // pose, so any other animation has to be placed before it.
    const bool pose = e.aniName >= AnimationName::Pose_01;
    const PlayerState want = pose ? PlayerState::PoseState : PlayerState::WalkState;
    if (e.state != want)
        findings_.Add(file, Findings::Member(at, "state"),
                      std::string(ToText(e.aniName)) + " puts the player in " + std::string(ToText(want)));
    const bool loops = e.aniName == AnimationName::Idle || e.aniName == AnimationName::Walk;
    if (e.isLoop != loops)
        findings_.Add(file, Findings::Member(at, "isLoop"),
                      loops
                          ? std::string(ToText(e.aniName)) + " loops"
                          : std::string(ToText(e.aniName)) + " plays once (poses are scrubbed, not looped)");

    // ReadText and ParseJson add their own findings when they fail, so the two returns below add
    // none.
    const auto text = files_.ReadText(e.asset, file, Findings::Member(at, "asset"));
    if (!text) return;
    const std::string tfile = ContentFiles::File(e.asset);
    const auto json = files_.ParseJson(*text, tfile);
    if (!json) return;
    std::string error;
    auto timeline = engine::TimelineAsset::fromJson(*json, error);
    if (!timeline) {
        // Splits a "field: problem" message at its first separator, skipping the colon and the
        // space: "duration: missing" becomes field "duration" and problem "missing". A message
        // without a separator is reported against the whole file.
        const auto colon = error.find(": ");
        if (colon == std::string::npos) {
            findings_.Add(tfile, "$", error);
        } else {
            findings_.Add(tfile, error.substr(0, colon), error.substr(colon + 2));
        }
        return;
    }
    for (std::size_t i = 0; i < timeline->tracks().size(); ++i)
        for (const CharacterData* model : Models()) {
            const auto& bones = model->bones;
            const std::string& bone = timeline->tracks()[i].bone;
            if (std::none_of(bones.begin(), bones.end(), [&](const auto& b) { return b.name == bone; }))
                findings_.Add(tfile, Findings::Member(Findings::Index("tracks", i), "bone"),
                              "no bone " + Findings::Quoted(bone) + " in " + model->name);
        }
    if (!(timeline->duration() > 0)) findings_.Add(tfile, "duration", "not above 0");
    // Moves the timeline out of the optional, so every read of `timeline` has to come before this
    // line.
    auto shared = std::make_shared<const engine::TimelineAsset>(std::move(*timeline));
    // Has to precede CheckPose, whose probe is built from the timeline stored here. A timeline
    // that already has findings against it is stored as well.
    timelines_[e.aniName] = shared;
    if (pose) CheckPose(e.aniName, *shared, tfile);
}

// Measures the pose in three steps: contact with the ground, silhouettes that differ, and the
// stance at the start. The first two stop at their first finding, so one bad pose does not flood
// the report.
void CharacterChecker::CheckPose(AnimationName name, const engine::TimelineAsset& timeline,
                                 const std::string& file) {
    const auto models = Models();
    // Probe returns null when no model loaded, so this return has to stay ahead of the dereference
    // below.
    if (models.empty()) return;
    if (timeline.duration() < 1.5f || timeline.duration() > 2.5f)
        findings_.Add(file, "duration",
                      Findings::Number(timeline.duration()) + " s; a pose is a move of about 2 seconds");
    const PoseProbe& probe = *Probe(name);
    const CharacterPoser& poser = probe.FirstModel();
    const int samples = PoseProbe::SampleCount();

    // On the ground all along: neither sinking into the runway nor floating.
    for (int i = 0; i < samples; i += 5) {
        // Every fifth sample is measured, and the distance counts both ways: 0.02 is let through,
        // while 0.05 and -0.05 are each reported.
        const float v = PoseProbe::SampleValue(i);
        const float low = LowestPoint(probe.LimbsAt(v));
        if (std::abs(low) > 0.03f) {
            findings_.Add(file, "tracks",
                          "at drag value " + Findings::Number(v) + " the lowest point is " +
                              Findings::Number(low) + " from the ground");
            break;
        }
    }

    // Values 0.1 apart look different from the front, and no two points far apart look alike.
    const int apart = static_cast<int>(std::lround(0.1f / PoseProbe::kStep));
    // `apart` is rounded because 0.1f divided by the step may land just below a whole number, and
    // the cast alone would then lose one. With a step of 0.01 it is 10. This flag ends both loops
    // at the first pair.
    bool reported = false;
    for (int i = 0; i < samples && !reported; i += 2)
        for (int j = i + apart; j < samples && !reported; j += 2) {
            // Both indices move by two, which leaves about a quarter of the pairs to compare. With
            // `apart` at 10, sample 20 meets 30, 32, 34 and on to the end.
            const float a = PoseProbe::SampleValue(i), b = PoseProbe::SampleValue(j);
            const float change = probe.SilhouetteChange(i, j);
            if (change < kMinChange) {
                findings_.Add(file, "tracks",
                              "drag values " + Findings::Number(a) + " and " + Findings::Number(b) +
                                  " look alike (their silhouettes differ by " + Findings::Number(change) +
                                  " square units)");
                reported = true;
            }
        }

    // The start point is a natural stance: upright, feet together on the ground, hands low.
    const float start = PoseStartValue(name);
    const auto pose = probe.PoseAt(start);
    // Column 3 of a bone's matrix holds its position. A bone the rig lacks reads as the origin, so
    // a negative index never reaches the array.
    auto at = [&](std::string_view bone) {
        const int i = poser.BoneIndex(bone);
        return i >= 0 ? glm::vec3(pose[static_cast<std::size_t>(i)][3]) : glm::vec3(0.0f);
    };
    // Column 1 is the bone's own up axis, normalised to drop any scale. A missing bone counts as
    // upright and so adds no lean.
    auto up = [&](std::string_view bone) {
        const int i = poser.BoneIndex(bone);
        return i >= 0 ? glm::normalize(glm::vec3(pose[static_cast<std::size_t>(i)][1])) : glm::vec3(0, 1, 0);
    };
    std::vector<std::string> faults;
    // The lower shoulder is the measure for both hands: with shoulders at 1.40 and 1.35, a hand
    // above 1.05 counts as raised.
    const float shoulders = std::min(at("UpperArm_L").y, at("UpperArm_R").y);
    if (at("Hand_L").y > shoulders - 0.3f || at("Hand_R").y > shoulders - 0.3f)
        faults.push_back("a hand is raised");
    if (std::abs(at("Hand_L").x) > 0.4f || std::abs(at("Hand_R").x) > 0.4f) faults.push_back("an arm is out");
    // The y of a unit vector is the cosine of its angle from vertical, so the limit lies near
    // 0.985. Rounding can push y just past 1, where acos gives NaN and the comparison would be
    // false; the clamp prevents that.
    if (glm::degrees(std::acos(std::clamp(up("Chest").y, -1.0f, 1.0f))) > 10.0f)
        faults.push_back("the chest leans");
    if (std::abs(at("Foot_L").x - at("Foot_R").x) > 0.45f) faults.push_back("the feet are apart");
    if (std::abs(at("Foot_L").y - at("Foot_R").y) > 0.03f) faults.push_back("a foot is lifted");
    if (!faults.empty()) {
        std::string text = "the start point " + Findings::Number(start) + " is not a natural stance:";
        for (std::size_t i = 0; i < faults.size(); ++i)
            text += (i ? ", " : " ") + faults[i];
        findings_.Add(file, "tracks", text);
    }
}
