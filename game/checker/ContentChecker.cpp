#include "checker/ContentChecker.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "OrvaneSDK/Scripts/OV_RemoteConfig.hpp"
#include "OrvaneSDK/Scripts/RemoteConfigData.hpp"
#include "Scripts/DataAssets/MapSO.hpp"
#include "Scripts/DataAssets/SettingSO.hpp"
#include "Scripts/DataAssets/ShopSO.hpp"
#include "Scripts/DataAssets/SoundName.hpp"
#include "Scripts/DataAssets/SoundSO.hpp"
#include "checker/JsonSchema.hpp"
#include "checker/PoseProbe.hpp"
#include "checker/ValueCheck.hpp"
#include "engine/audio/ClipLibrary.hpp"
#include "engine/audio/WavReader.hpp"
#include "engine/core/Transform.hpp"
#include "engine/io/Resources.hpp"
#include "scenes/CharacterBuilder.hpp"
#include "scenes/ColorText.hpp"
#include "scenes/EffectBuilder.hpp"
#include "scenes/MaterialData.hpp"
#include "scenes/ParticleData.hpp"
#include "scenes/PraiseWordsData.hpp"
#include "scenes/TutorialHintsData.hpp"
#include "scenes/VectorData.hpp"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kUserPath = "UserSO";
constexpr std::string_view kShopPath = "ShopSO";
constexpr std::string_view kSettingPath = "SettingSO";
constexpr std::string_view kSoundPath = "SoundSO";
constexpr std::string_view kRemoteConfigPath = "RemoteConfig/RemoteConfigData";
constexpr std::string_view kLookPath = "TrackLook";
constexpr std::string_view kWordsPath = "PraiseWords";
constexpr std::string_view kHintsPath = "TutorialHints";
constexpr std::string_view kMapPaths[] = {"MapSO", "MapSO_New"};
constexpr std::string_view kPalettesFile = "sprites/skins/palettes.json";

// The glass walls' tolerance around their target value.
constexpr float kFit = 0.05f;
// A wooden obstacle leaves at least this much drag value either side of the level's value, and
// there the planks miss the bones by this much at least (boxes that only graze are a coin toss).
constexpr float kWoodMargin = 0.03f;
constexpr float kWoodGap = 0.02f;
// Drag values 0.1 apart change at least this much of the silhouette (square units), seen from the
// front: about an arm moved most of its width.
constexpr float kMinChange = 0.08f;
constexpr float kMaxSpeed = 6.0f;
// Props keep out of the space the walls and the character take.
constexpr float kCorridorHalfWidth = 1.8f;
constexpr float kCorridorHeight = 3.0f;

const std::vector<std::string_view> kRequiredBones = {
    "Hips",       "Spine",  "Chest",      "Neck",       "Head",   "UpperArm_L",
    "LowerArm_L", "Hand_L", "UpperArm_R", "LowerArm_R", "Hand_R", "UpperLeg_L",
    "LowerLeg_L", "Foot_L", "UpperLeg_R", "LowerLeg_R", "Foot_R"};

std::string File(std::string_view path) {
    return std::string(path) + ".json";
}

bool Near(float a, float b, float tolerance = 1e-3f) {
    return std::abs(a - b) <= tolerance;
}

// "0.12-0.31, 0.8-1": the sampled drag values where `flags` holds `want`.
std::string Ranges(const std::vector<bool>& flags, bool want) {
    std::string out;
    int start = -1;
    for (int i = 0; i <= static_cast<int>(flags.size()); ++i) {
        const bool on = i < static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(i)] == want;
        if (on && start < 0) start = i;
        if (!on && start >= 0) {
            if (!out.empty()) out += ", ";
            out += Findings::Number(PoseProbe::SampleValue(start));
            if (i - 1 > start) out += "-" + Findings::Number(PoseProbe::SampleValue(i - 1));
            start = -1;
        }
    }
    return out.empty() ? "none" : out;
}

bool IsAxisAligned(const glm::vec3& axis) {
    int zeros = 0;
    for (int i = 0; i < 3; ++i)
        if (std::abs(axis[i]) < 1e-6f) ++zeros;
    return zeros == 2;
}

// The lowest point of a pose's limbs.
float LowestPoint(const std::vector<engine::LimbPose>& limbs) {
    float low = std::numeric_limits<float>::max();
    for (const engine::LimbPose& l : limbs)
        low = std::min({low, l.start.y - l.radius, l.end.y - l.radius});
    return low;
}

}  // namespace

ContentChecker::ContentChecker(fs::path contentDir) : root_(std::move(contentDir)) {}

bool ContentChecker::Exists(const std::string& relative) const {
    std::error_code ec;
    return fs::is_regular_file(root_ / relative, ec);
}

std::optional<std::string> ContentChecker::ReadText(const std::string& path, std::string_view fromFile,
                                                    std::string_view fromField) {
    const std::string file = File(path);
    if (!engine::Resources::isContentPath(path)) {
        findings_.Add(fromFile, fromField,
                      Findings::Quoted(path) + " is not a path inside the content folder");
        return std::nullopt;
    }
    if (!Exists(file)) {
        if (fromFile.empty()) {
            findings_.Add(file, "$", "missing");
        } else {
            findings_.Add(fromFile, fromField, Findings::Quoted(path) + " names no file (" + file + ")");
        }
        return std::nullopt;
    }
    std::ifstream in(root_ / file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        findings_.Add(file, "$", "cannot be read");
        return std::nullopt;
    }
    return text.str();
}

template <engine::JsonRecord T>
std::optional<T> ContentChecker::LoadRecord(const std::string& path, std::string_view fromFile,
                                            std::string_view fromField) {
    const auto text = ReadText(path, fromFile, fromField);
    if (!text) return std::nullopt;
    const std::string file = File(path);
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        findings_.Add(file, "$", std::string("not valid JSON: ") + e.what());
        return std::nullopt;
    }
    const std::size_t before = findings_.Count();
    JsonSchema::Check<T>(json, file, findings_);
    if (findings_.Count() != before) return std::nullopt;
    try {
        return engine::fromJson<T>(*text);
    } catch (const engine::JsonError& e) {
        findings_.Add(file, "$", e.what());
        return std::nullopt;
    }
}

void ContentChecker::CheckImage(const std::string& path, std::string_view fromFile,
                                const std::string& fromField) {
    if (!engine::Resources::isContentPath(path) || !Exists(path)) {
        findings_.Add(fromFile, fromField, "no picture " + Findings::Quoted(path));
        return;
    }
    std::ifstream in(root_ / path, std::ios::binary);
    char head[8] = {};
    in.read(head, sizeof head);
    static constexpr char kPng[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    if (!std::equal(head, head + 8, kPng))
        findings_.Add(fromFile, fromField, Findings::Quoted(path) + " is not a PNG picture");
}

void ContentChecker::CheckMaterial(const std::string& path, std::string_view fromFile,
                                   const std::string& fromField) {
    if (auto it = checkedMaterials_.find(path); it != checkedMaterials_.end()) {
        if (!it->second)
            findings_.Add(fromFile, fromField, "material " + Findings::Quoted(path) + " is unusable");
        return;
    }
    const std::size_t before = findings_.Count();
    const auto m = LoadRecord<MaterialData>(path, fromFile, fromField);
    if (m) {
        const std::string file = File(path);
        ValueCheck::Color(findings_, file, "color", m->color);
        if (m->transparency != "opaque" && m->transparency != "transparent" && m->transparency != "glass")
            findings_.Add(file, "transparency",
                          Findings::Quoted(m->transparency) + " is not opaque, transparent or glass");
        ValueCheck::Color(findings_, file, "emission", m->emission, true);
        ValueCheck::Color(findings_, file, "rimColor", m->rimColor, true);
        if (m->rimPower < 0) findings_.Add(file, "rimPower", "below 0");
    }
    checkedMaterials_[path] = m.has_value() && findings_.Count() == before;
}

std::vector<const CharacterData*> ContentChecker::Models() const {
    std::vector<const CharacterData*> out;
    for (const auto& m : models_)
        if (m) out.push_back(&*m);
    return out;
}

const AnimationAsset* ContentChecker::Entry(AnimationName name) const {
    if (!user_) return nullptr;
    for (const AnimationAsset& e : user_->animationList)
        if (e.aniName == name) return &e;
    return nullptr;
}

const engine::TimelineAsset* ContentChecker::Timeline(AnimationName name) const {
    const auto it = timelines_.find(name);
    return it != timelines_.end() ? it->second.get() : nullptr;
}

const PoseProbe* ContentChecker::Probe(AnimationName name) {
    if (auto it = probes_.find(name); it != probes_.end()) return it->second.get();
    const engine::TimelineAsset* timeline = Timeline(name);
    if (!timeline || Models().empty()) return nullptr;
    return probes_.emplace(name, std::make_unique<PoseProbe>(Models(), *timeline)).first->second.get();
}

float ContentChecker::Difficulty(const TrackData& track, bool posing) {
    if (track.sections.empty()) return 0.0f;
    float previous = PoseStartValue(track.animationName);
    float spread = 0.0f;
    for (const TrackData::Section& s : track.sections) {
        spread += std::abs(s.value - previous);
        previous = s.value;
    }
    spread /= static_cast<float>(track.sections.size());
    const float count = static_cast<float>(track.sections.size());
    return count * (track.speed / 2.0f) * (1.0f + spread) * (posing ? 1.3f : 1.0f);
}

// ---------------------------------------------------------------- characters

void ContentChecker::CheckCharacters() {
    models_.clear();
    for (std::string_view path : CharacterBuilder::kModelPaths) {
        auto model = LoadRecord<CharacterData>(std::string(path), "", "");
        models_.push_back(model);
        if (!model) continue;
        const std::string file = File(path);
        std::set<std::string, std::less<>> names;
        for (std::size_t i = 0; i < model->bones.size(); ++i) {
            const CharacterData::Bone& b = model->bones[i];
            const std::string at = Findings::Index("bones", i);
            if (b.name.empty()) findings_.Add(file, Findings::Member(at, "name"), "empty");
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
        for (const auto* renderer : {&model->body, &model->detail}) {
            const std::string rat = renderer == &model->body ? "body" : "detail";
            CheckMaterial(renderer->material, file, Findings::Member(rat, "material"));
            if (renderer->limbs.empty()) findings_.Add(file, Findings::Member(rat, "limbs"), "no limbs");
            for (std::size_t i = 0; i < renderer->limbs.size(); ++i) {
                const CharacterData::Limb& l = renderer->limbs[i];
                const std::string at = Findings::Index(Findings::Member(rat, "limbs"), i);
                if (!names.count(l.bone))
                    findings_.Add(file, Findings::Member(at, "bone"), "no bone " + Findings::Quoted(l.bone));
                if (l.shape != "capsule" && l.shape != "box")
                    findings_.Add(file, Findings::Member(at, "shape"),
                                  Findings::Quoted(l.shape) + " is not capsule or box");
                if (!(l.length > 0)) findings_.Add(file, Findings::Member(at, "length"), "not above 0");
                if (!(l.radius > 0)) findings_.Add(file, Findings::Member(at, "radius"), "not above 0");
                ValueCheck::Vec(findings_, file, Findings::Member(at, "offset"), l.offset, 3, true);
                ValueCheck::Vec(findings_, file, Findings::Member(at, "axis"), l.axis, 3);
                if (ValueCheck::IsVec(l.axis, 3) && glm::length(ToVec3(l.axis)) < 1e-6f)
                    findings_.Add(file, Findings::Member(at, "axis"), "has no length");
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
        std::vector<std::string> a, b;
        for (const auto& bone : models_[0]->bones)
            a.push_back(bone.name);
        for (const auto& bone : models_[1]->bones)
            b.push_back(bone.name);
        if (a != b)
            findings_.Add(File(CharacterBuilder::kModelPaths[1]), "bones",
                          "not the same bones as " + File(CharacterBuilder::kModelPaths[0]));
    }
}

// ---------------------------------------------------------------- user asset and animations

void ContentChecker::CheckUser() {
    user_ = LoadRecord<UserSO>(std::string(kUserPath), "", "");
    if (!user_) return;
    const std::string file = File(kUserPath);
    if (!(user_->valueInput >= 0 && user_->valueInput <= 1))
        findings_.Add(file, "valueInput", "outside 0 to 1");
    if (user_->currentSkinId != SkinId::Skin_01)
        findings_.Add(file, "currentSkinId", "a new player wears Skin_01, the one skin owned from the start");
    if (user_->moneyAmount < 0) findings_.Add(file, "moneyAmount", "below 0");
    if (user_->shopSO != kShopPath)
        findings_.Add(
            file, "shopSO",
            Findings::Quoted(user_->shopSO) + " is not the skin catalogue " + Findings::Quoted(kShopPath));

    std::set<AnimationName> seen;
    for (std::size_t i = 0; i < user_->animationList.size(); ++i) {
        const AnimationAsset& e = user_->animationList[i];
        const std::string at = Findings::Index("animationList", i);
        if (!seen.insert(e.aniName).second) {
            findings_.Add(file, Findings::Member(at, "aniName"),
                          std::string(ToText(e.aniName)) + " has an entry before this one, which wins");
            continue;
        }
        CheckAnimation(e, at);
    }
    if (!seen.count(AnimationName::Pose_01))
        findings_.Add(file, "animationList",
                      "no entry for Pose_01, the animation of a map missing from the catalogue");
}

void ContentChecker::CheckAnimation(const AnimationAsset& e, const std::string& at) {
    const std::string file = File(kUserPath);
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

    const auto text = ReadText(e.asset, file, Findings::Member(at, "asset"));
    if (!text) return;
    const std::string tfile = File(e.asset);
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        findings_.Add(tfile, "$", "not valid JSON");
        return;
    }
    std::string error;
    auto timeline = engine::TimelineAsset::fromJson(json, error);
    if (!timeline) {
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
    auto shared = std::make_shared<const engine::TimelineAsset>(std::move(*timeline));
    timelines_[e.aniName] = shared;
    if (pose) CheckPose(e.aniName, *shared, tfile);
}

void ContentChecker::CheckPose(AnimationName name, const engine::TimelineAsset& timeline,
                               const std::string& file) {
    const auto models = Models();
    if (models.empty()) return;
    if (timeline.duration() < 1.5f || timeline.duration() > 2.5f)
        findings_.Add(file, "duration",
                      Findings::Number(timeline.duration()) + " s; a pose is a move of about 2 seconds");
    const PoseProbe& probe = *Probe(name);
    const CharacterPoser& poser = probe.FirstModel();
    const int samples = PoseProbe::SampleCount();

    // On the ground all along: neither sinking into the runway nor floating.
    for (int i = 0; i < samples; i += 5) {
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
    bool reported = false;
    for (int i = 0; i < samples && !reported; i += 2)
        for (int j = i + apart; j < samples && !reported; j += 2) {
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
    auto at = [&](std::string_view bone) {
        const int i = poser.BoneIndex(bone);
        return i >= 0 ? glm::vec3(pose[static_cast<std::size_t>(i)][3]) : glm::vec3(0.0f);
    };
    auto up = [&](std::string_view bone) {
        const int i = poser.BoneIndex(bone);
        return i >= 0 ? glm::normalize(glm::vec3(pose[static_cast<std::size_t>(i)][1])) : glm::vec3(0, 1, 0);
    };
    std::vector<std::string> faults;
    const float shoulders = std::min(at("UpperArm_L").y, at("UpperArm_R").y);
    if (at("Hand_L").y > shoulders - 0.3f || at("Hand_R").y > shoulders - 0.3f)
        faults.push_back("a hand is raised");
    if (std::abs(at("Hand_L").x) > 0.4f || std::abs(at("Hand_R").x) > 0.4f) faults.push_back("an arm is out");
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

// ---------------------------------------------------------------- maps, tracks, sceneries

void ContentChecker::CheckMaps(const std::string& path, std::vector<std::string>& tracksUsed) {
    const auto map = LoadRecord<MapSO>(path, "", "");
    if (!map) return;
    const std::string file = File(path);
    if (!IsDefined(map->currentTheme)) findings_.Add(file, "currentTheme", "not a ThemeMap");
    if (!IsDefined(map->currentLevel)) findings_.Add(file, "currentLevel", "not a LevelMap");
    if (map->allMap.size() != EnumCount<ThemeMap>())
        findings_.Add(file, "allMap",
                      std::to_string(map->allMap.size()) + " themes; the progression has " +
                          std::to_string(EnumCount<ThemeMap>()));

    std::map<std::string, std::string> trackOwner;
    std::vector<float> themeDifficulty;
    for (std::size_t t = 0; t < map->allMap.size(); ++t) {
        const ThemeMapData& theme = map->allMap[t];
        const std::string tat = Findings::Index("allMap", t);
        const auto wantTheme = static_cast<ThemeMap>(t);
        if (theme.theme != wantTheme)
            findings_.Add(file, Findings::Member(tat, "theme"),
                          std::string(IsDefined(theme.theme) ? ToText(theme.theme) : "an unknown theme") +
                              " where " + std::string(ToText(wantTheme)) +
                              " belongs (themes in enumeration order)");
        if (const auto scenery =
                LoadRecord<SceneryData>(theme.themeObj, file, Findings::Member(tat, "themeObj")))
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
            if (user_ && !entry) {
                findings_.Add(
                    file, Findings::Member(lat, "animationName"),
                    std::string(IsDefined(level.animationName) ? ToText(level.animationName) : "it") +
                        " has no entry in the animation table of " + File(kUserPath));
            } else if (entry && entry->state != level.state) {
                findings_.Add(file, Findings::Member(lat, "state"),
                              "the animation table puts " + std::string(ToText(level.animationName)) +
                                  " in " + std::string(ToText(entry->state)));
            }
            if (level.animationName != AnimationName::Walk && level.animationName < AnimationName::Pose_01)
                findings_.Add(file, Findings::Member(lat, "animationName"),
                              "a level walks or uses one of the poses");

            if (auto owner = trackOwner.find(level.data); owner != trackOwner.end()) {
                findings_.Add(file, Findings::Member(lat, "data"), "the same track as " + owner->second);
                continue;
            }
            trackOwner[level.data] = lat;
            tracksUsed.push_back(level.data);
            const auto track = LoadRecord<TrackData>(level.data, file, Findings::Member(lat, "data"));
            if (!track) continue;
            if (track->animationName != level.animationName)
                findings_.Add(File(level.data), "animationName",
                              "laid out for " + std::string(ToText(track->animationName)) + " but " + file +
                                  " " + lat + " plays " + std::string(ToText(level.animationName)));
            CheckTrack(level.data, *track, level.animationName);
            themeTotal += Difficulty(*track, level.state == PlayerState::PoseState);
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
        themeDifficulty.push_back(themeTotal /
                                  static_cast<float>(std::max<std::size_t>(theme.listMap.size(), 1)));
    }
    for (std::size_t t = 1; t < themeDifficulty.size(); ++t)
        if (themeDifficulty[t] <= themeDifficulty[t - 1])
            findings_.Add(file, Findings::Index("allMap", t),
                          "no harder than the theme before it (difficulty " +
                              Findings::Number(themeDifficulty[t]) + " after " +
                              Findings::Number(themeDifficulty[t - 1]) + ")");
}

void ContentChecker::CheckTrack(const std::string& path, const TrackData& track, AnimationName animation) {
    if (checkedFiles_.count(path)) return;
    checkedFiles_[path] = true;
    const std::string file = File(path);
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
        if (s.idObstacle != static_cast<std::int32_t>(i + 1))
            findings_.Add(file, Findings::Member(at, "idObstacle"),
                          std::to_string(s.idObstacle) + " where " + std::to_string(i + 1) +
                              " belongs: the pass detector wakes the section numbered one past the passes");
        if (!(s.value >= 0 && s.value <= 1))
            findings_.Add(file, Findings::Member(at, "value"),
                          Findings::Number(s.value) + " is outside 0 to 1");
        const TrackData::Kind kind = s.KindOf();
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
        const PoseProbe* probe = posing && s.IsWall() && look_ ? Probe(animation) : nullptr;
        if (probe) {
            for (const engine::LimbPose& l : probe->LimbsAt(std::clamp(s.value, 0.0f, 1.0f))) {
                const float r = l.radius + look_->silhouetteMargin;
                const float reach = std::max(std::abs(l.start.x), std::abs(l.end.x)) + r;
                const float top = std::max(l.start.y, l.end.y) + r;
                if (reach > look_->panelWidth * 0.5f || top > look_->panelHeight) {
                    findings_.Add(file, Findings::Member(at, "value"),
                                  "the pose at " + Findings::Number(s.value) + " reaches off the panel");
                    break;
                }
            }
        }
    }
    CheckCoins(file, track, posing);
}

void ContentChecker::CheckWood(const std::string& file, const std::string& at, const TrackData::Section& s,
                               AnimationName animation) {
    if (s.boxes.empty()) {
        findings_.Add(file, Findings::Member(at, "boxes"), "a wooden obstacle has at least one plank");
        return;
    }
    std::vector<engine::OrientedBox> planks;
    std::vector<engine::OrientedBox> grown;
    bool shapesOk = true;
    for (std::size_t b = 0; b < s.boxes.size(); ++b) {
        const TrackData::WoodBox& box = s.boxes[b];
        const std::string bat = Findings::Index(Findings::Member(at, "boxes"), b);
        if (!ValueCheck::IsVec(box.center, 3) || !ValueCheck::IsVec(box.size, 3)) {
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
        if (std::abs(c.z) + size.z * 0.5f > 1.0f)
            findings_.Add(file, Findings::Member(bat, "center"),
                          "a plank keeps within 1 unit of its section");
        if (c.y - size.y * 0.5f < -0.01f)
            findings_.Add(file, Findings::Member(bat, "center"), "reaches below the ground");
        planks.push_back(PoseProbe::SweptPlank(box));
        grown.push_back(PoseProbe::SweptPlank(box, kWoodGap));
    }
    const PoseProbe* found = shapesOk ? Probe(animation) : nullptr;
    if (!found) return;
    const PoseProbe& probe = *found;
    const std::vector<bool> hits = probe.HitSamples(planks);
    const std::string pose(ToText(animation));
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
    for (float v : {s.value - kWoodMargin, s.value, s.value + kWoodMargin}) {
        if (v < 0 || v > 1) continue;
        if (probe.Touches(planks, v)) {
            findings_.Add(file, Findings::Member(at, "value"),
                          "the level's value " + Findings::Number(s.value) + " does not clear it with " +
                              Findings::Number(kWoodMargin) + " to spare (" + pose + " clears it at " +
                              Ranges(hits, false) + ")");
            return;
        }
    }
    if (probe.Touches(grown, s.value))
        findings_.Add(file, Findings::Member(at, "boxes"),
                      "at the level's value " + Findings::Number(s.value) +
                          " the planks miss the character by less than " + Findings::Number(kWoodGap));
}

void ContentChecker::CheckTutorial(const std::string& file, const std::string& at,
                                   const TrackData::Section& s) {
    const std::string rat = Findings::Member(at, "listOfArea");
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
        if (!ValueCheck::IsVec(r, 2) || r[0] > r[1] || r[0] < 0 || r[1] > 1) {
            findings_.Add(file, Findings::Index(rat, i), "a range is [from, to] with 0 <= from <= to <= 1");
            return;
        }
        ranges.emplace_back(r[0], r[1]);
    }
    auto inRange = [&](float v) {
        return std::any_of(ranges.begin(), ranges.end(),
                           [v](const glm::vec2& r) { return r.x <= v && v <= r.y; });
    };
    // The ranges are where the wall would be hit: all of it, and nothing that fits.
    for (int i = 0; i <= 200; ++i) {
        const float v = static_cast<float>(i) * 0.005f;
        const float d = std::abs(v - s.value);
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
            findings_.Add(file, rat,
                          "at drag value " + Findings::Number(v) +
                              " the avoid hint points away from the wall's gap at " +
                              Findings::Number(s.value));
            return;
        }
    }
}

void ContentChecker::CheckCoins(const std::string& file, const TrackData& track, bool posing) {
    if (track.sections.empty()) return;
    // The line a good player follows: from the start to each wall's value in turn.
    std::vector<glm::vec2> line{{0.0f, TrackData::WalkX(PoseStartValue(track.animationName))}};
    for (const TrackData::Section& s : track.sections)
        line.emplace_back(s.z, TrackData::WalkX(s.value));
    auto lineX = [&](float z) {
        for (std::size_t i = 1; i < line.size(); ++i)
            if (z <= line[i].x) {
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
        const float want = posing ? 0.0f : lineX(c.z);
        if (std::abs(c.x - want) > 0.2f)
            findings_.Add(file, at,
                          "x " + Findings::Number(c.x) + " is off the line a good player follows (x " +
                              Findings::Number(want) + " there)");
        if (c.y < 0.5f || c.y > 1.4f)
            findings_.Add(file, at, "height " + Findings::Number(c.y) + " is out of the body's reach");
    }
}

void ContentChecker::CheckScenery(const std::string& path, const SceneryData& scenery, ThemeMap theme) {
    const std::string file = File(path);
    if (checkedFiles_.count(file)) return;
    checkedFiles_[file] = true;
    if (scenery.theme != theme)
        findings_.Add(file, "theme",
                      "the scenery of " + std::string(ToText(theme)) + " says " +
                          std::string(IsDefined(scenery.theme) ? ToText(scenery.theme) : "another theme"));
    ValueCheck::Color(findings_, file, "sky", scenery.sky);
    ValueCheck::Color(findings_, file, "ambient", scenery.ambient);
    ValueCheck::Color(findings_, file, "light", scenery.light);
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
            if (!ValueCheck::IsVec(part.size, 3) || !ValueCheck::IsVec(prop.start, 3)) continue;
            const glm::vec3 half = glm::abs(ToVec3(part.size)) * 0.5f;
            const glm::mat3 turn = glm::mat3_cast(engine::Transform::quatFromEuler(ToVec3(part.rotation)));
            glm::vec3 extent(0.0f);
            for (int k = 0; k < 3; ++k)
                extent += glm::abs(turn[k]) * half[k];
            // Copies on a line lie between the first and the last; mirrored ones are symmetric.
            for (std::int32_t n : {0, std::max(prop.count - 1, 0)}) {
                const glm::vec3 centre =
                    ToVec3(prop.start) + ToVec3(prop.step) * static_cast<float>(n) + ToVec3(part.offset);
                const bool onRunway = centre.x - extent.x < kCorridorHalfWidth &&
                                      centre.x + extent.x > -kCorridorHalfWidth &&
                                      centre.y - extent.y < kCorridorHeight;
                if (onRunway) {
                    findings_.Add(file, pat,
                                  "stands in the track's way (x " + Findings::Number(centre.x - extent.x) +
                                      " to " + Findings::Number(centre.x + extent.x) +
                                      "; props keep beyond " + Findings::Number(kCorridorHalfWidth) +
                                      " either side)");
                    break;
                }
            }
        }
    }
}

// ---------------------------------------------------------------- catalogues

void ContentChecker::CheckShop() {
    const auto shop = LoadRecord<ShopSO>(std::string(kShopPath), "", "");
    if (!shop) return;
    const std::string file = File(kShopPath);
    if (shop->userSO != kUserPath)
        findings_.Add(
            file, "userSO",
            Findings::Quoted(shop->userSO) + " is not the user state asset " + Findings::Quoted(kUserPath));
    if (shop->listOfSkin.size() != EnumCount<SkinId>())
        findings_.Add(file, "listOfSkin",
                      std::to_string(shop->listOfSkin.size()) + " skins; the shop has " +
                          std::to_string(EnumCount<SkinId>()));

    nlohmann::json palettes = nlohmann::json::object();
    if (auto text =
            ReadText(std::string(kPalettesFile).substr(0, kPalettesFile.size() - 5), file, "listOfSkin"))
        palettes = nlohmann::json::parse(*text, nullptr, false);

    const Skin* dearest = nullptr;
    for (std::size_t i = 0; i < shop->listOfSkin.size(); ++i) {
        const Skin& s = shop->listOfSkin[i];
        const std::string at = Findings::Index("listOfSkin", i);
        if (i < EnumCount<SkinId>() && s.idSkin != static_cast<SkinId>(i))
            findings_.Add(file, Findings::Member(at, "idSkin"),
                          std::string(IsDefined(s.idSkin) ? ToText(s.idSkin) : "an unknown skin") +
                              " where " + std::string(ToText(static_cast<SkinId>(i))) +
                              " belongs (the save file maps skins by position)");
        CheckMaterial(s.material, file, Findings::Member(at, "material"));
        // The 3D skin wears the colour of its shop picture.
        const auto data =
            checkedMaterials_[s.material] ? LoadRecord<MaterialData>(s.material, file, at) : std::nullopt;
        const std::string id(ToText(s.idSkin));
        if (data && palettes.is_object() && palettes.contains(id) && palettes[id].contains("body") &&
            palettes[id]["body"].is_string()) {
            const auto want = ParseColor(palettes[id]["body"].get<std::string>());
            const auto have = ParseColor(data->color);
            if (want && have && glm::length(*want - *have) > 1e-3f)
                findings_.Add(file, Findings::Member(at, "material"),
                              "colour " + data->color + " is not the body colour of " + id + " in " +
                                  std::string(kPalettesFile));
        }
        if (i == 0) {
            if (s.money != 0 || !s.isUnlock)
                findings_.Add(file, at, "Skin_01 is free and owned: every player falls back to it");
            continue;
        }
        if (s.isUnlock)
            findings_.Add(file, Findings::Member(at, "isUnlock"), "only Skin_01 is owned at the start");
        if (s.money <= 0)
            findings_.Add(file, Findings::Member(at, "money"), "a skin after the first has a price");
        if (!dearest || s.money > dearest->money) dearest = &s;
    }
    // Prices rise along the shop, except Skin_07, the one skin of the second model, dearest of all.
    int previous = 0;
    for (std::size_t i = 1; i < shop->listOfSkin.size(); ++i) {
        const Skin& s = shop->listOfSkin[i];
        if (s.idSkin == SkinId::Skin_07) continue;
        if (s.money <= previous)
            findings_.Add(file, Findings::Member(Findings::Index("listOfSkin", i), "money"),
                          std::to_string(s.money) + " does not rise from the skin before (" +
                              std::to_string(previous) + ")");
        previous = s.money;
    }
    if (dearest && dearest->idSkin != SkinId::Skin_07 && shop->listOfSkin.size() > 6)
        findings_.Add(
            file, Findings::Member(Findings::Index("listOfSkin", 6), "money"),
            "Skin_07 is the dearest skin, but " + std::string(ToText(dearest->idSkin)) + " costs more");
}

void ContentChecker::CheckSettings() {
    const auto settings = LoadRecord<SettingSO>(std::string(kSettingPath), "", "");
    if (!settings) return;
    const std::string file = File(kSettingPath);
    if (settings->listButtonSetting.size() != EnumCount<SettingButtonName>())
        findings_.Add(file, "listButtonSetting",
                      std::to_string(settings->listButtonSetting.size()) +
                          " switches; one per SettingButtonName (" +
                          std::to_string(EnumCount<SettingButtonName>()) + ")");
    for (std::size_t i = 0; i < settings->listButtonSetting.size(); ++i) {
        const ButtonSetting& b = settings->listButtonSetting[i];
        const std::string at = Findings::Index("listButtonSetting", i);
        if (i < EnumCount<SettingButtonName>() && b.buttonName != static_cast<SettingButtonName>(i))
            findings_.Add(file, Findings::Member(at, "buttonName"),
                          std::string(IsDefined(b.buttonName) ? ToText(b.buttonName) : "an unknown switch") +
                              " where " + std::string(ToText(static_cast<SettingButtonName>(i))) +
                              " belongs (the settings file maps switches by position)");
        CheckImage(b.onImage, file, Findings::Member(at, "onImage"));
        CheckImage(b.offImage, file, Findings::Member(at, "offImage"));
        if (b.onImage == b.offImage)
            findings_.Add(file, Findings::Member(at, "offImage"), "the same picture as on");
        if (!b.isOn) findings_.Add(file, Findings::Member(at, "isOn"), "every switch starts on");
    }
}

void ContentChecker::CheckSounds() {
    const auto sounds = LoadRecord<SoundSO>(std::string(kSoundPath), "", "");
    if (!sounds) return;
    const std::string file = File(kSoundPath);
    std::map<SoundName, std::size_t> found;
    for (std::size_t i = 0; i < sounds->listOfSound.size(); ++i) {
        const Sound& s = sounds->listOfSound[i];
        const std::string at = Findings::Index("listOfSound", i);
        const auto name = FromText<SoundName>(s.clip);
        if (!name) {
            findings_.Add(
                file, Findings::Member(at, "clip"),
                Findings::Quoted(s.clip) + " is not a SoundName (case counts): it would never play");
            continue;
        }
        if (found.count(*name)) {
            findings_.Add(file, Findings::Member(at, "clip"),
                          Findings::Quoted(s.clip) + " has an entry before this one; only the first plays");
            continue;
        }
        found[*name] = i;
        const std::string wav = "audio/" + s.clip + ".wav";
        if (!engine::ClipLibrary::isValidName(s.clip) || !Exists(wav)) {
            findings_.Add(file, Findings::Member(at, "clip"), "no audio file " + wav);
        } else if (auto read = engine::WavReader::readFile(root_ / wav, s.clip); !read) {
            findings_.Add(file, Findings::Member(at, "clip"), wav + " cannot be played: " + read.error);
        }
        if (!(s.volume > 0 && s.volume <= 1))
            findings_.Add(file, Findings::Member(at, "volume"), "outside 0 (excluded) to 1");
        if (!(s.pitch >= 0.5f && s.pitch <= 2))
            findings_.Add(file, Findings::Member(at, "pitch"), "outside 0.5 to 2");
        const bool music = *name == SoundName::bgm_01;
        if (s.isLoop != music)
            findings_.Add(file, Findings::Member(at, "isLoop"),
                          music ? "the music is started once, so it loops" : "only the music loops");
    }
    for (SoundName n : AllValues<SoundName>())
        if (!found.count(n)) findings_.Add(file, "listOfSound", "no entry for " + std::string(ToText(n)));
}

void ContentChecker::CheckRemoteConfig() {
    using Row = OrvaneSDK::RemoteConfigData;
    using Type = Row::DATA_TYPE;
    const auto table = LoadRecord<OrvaneSDK::OV_RemoteConfig>(std::string(kRemoteConfigPath), "", "");
    if (!table) return;
    const std::string file = File(kRemoteConfigPath);
    // The keys the program reads, with the accessor's type, and the layer's other keys.
    const std::vector<std::pair<std::string_view, Type>> keys = {{"Ads_Interval", Type::NUMBER},
                                                                 {"Ads_Resume", Type::BOOLEAN},
                                                                 {"hien_qc", Type::BOOLEAN},
                                                                 {"show_collap_ad", Type::BOOLEAN},
                                                                 {"time_reload_collap_ad", Type::NUMBER},
                                                                 {"show_mrec", Type::BOOLEAN},
                                                                 {"show_open_ads", Type::BOOLEAN},
                                                                 {"show_open_ads_first_open", Type::BOOLEAN},
                                                                 {"show_native", Type::BOOLEAN},
                                                                 {"new_level", Type::BOOLEAN},
                                                                 {"draw_theme", Type::NUMBER},
                                                                 {"rating_popup", Type::BOOLEAN},
                                                                 {"rating_location", Type::STRING}};
    std::map<std::string, std::size_t, std::less<>> rows;
    for (std::size_t i = 0; i < table->Data().size(); ++i) {
        const Row& r = table->Data()[i];
        const std::string at = Findings::Index("_data", i);
        if (r.VariableName.empty()) findings_.Add(file, Findings::Member(at, "VariableName"), "empty");
        if (!rows.emplace(r.VariableName, i).second) {
            findings_.Add(file, Findings::Member(at, "VariableName"),
                          Findings::Quoted(r.VariableName) + " has a row before this one, which wins");
            continue;
        }
        const std::string dat = Findings::Member(at, "DefaultValue");
        if (r.Type == Type::NUMBER) {
            std::int32_t n = 0;
            const char* end = r.DefaultValue.data() + r.DefaultValue.size();
            const auto [ptr, ec] = std::from_chars(r.DefaultValue.data(), end, n);
            if (r.DefaultValue.empty() || ec != std::errc() || ptr != end)
                findings_.Add(file, dat,
                              Findings::Quoted(r.DefaultValue) + " is not a decimal 32-bit integer");
        } else if (r.Type == Type::BOOLEAN) {
            if (r.DefaultValue != "true" && r.DefaultValue != "false")
                findings_.Add(file, dat,
                              Findings::Quoted(r.DefaultValue) + " reads as " +
                                  (r.DefaultValue == "TRUE" || r.DefaultValue == "True" ? "true" : "false") +
                                  "; write true or false");
        }
    }
    for (const auto& [key, type] : keys) {
        const auto it = rows.find(key);
        if (it == rows.end()) {
            findings_.Add(file, "_data", "no row for " + Findings::Quoted(key));
            continue;
        }
        const Row& r = table->Data()[it->second];
        if (r.Type != type)
            findings_.Add(file, Findings::Member(Findings::Index("_data", it->second), "Type"),
                          Findings::Quoted(key) + " is read as " + std::string(ToText(type)));
    }
    if (auto it = rows.find("draw_theme"); it != rows.end() && table->Data()[it->second].DefaultValue != "1")
        findings_.Add(file, Findings::Member(Findings::Index("_data", it->second), "DefaultValue"),
                      "draw_theme is registered with the service as 1 and defaults to 1 here too");
}

void ContentChecker::CheckTrackLook() {
    look_ = LoadRecord<TrackLookData>(std::string(kLookPath), "", "");
    if (!look_) return;
    const std::string file = File(kLookPath);
    const TrackLookData& l = *look_;
    const std::pair<const char*, float> positive[] = {{"panelWidth", l.panelWidth},
                                                      {"panelHeight", l.panelHeight},
                                                      {"panelThickness", l.panelThickness},
                                                      {"openingWidth", l.openingWidth},
                                                      {"openingHeight", l.openingHeight},
                                                      {"frameThickness", l.frameThickness},
                                                      {"wallColliderDepth", l.wallColliderDepth},
                                                      {"coinRadius", l.coinRadius},
                                                      {"coinThickness", l.coinThickness},
                                                      {"markerOffset", l.markerOffset}};
    for (const auto& [name, value] : positive)
        if (!(value > 0)) findings_.Add(file, name, "not above 0");
    if (l.silhouetteMargin < 0) findings_.Add(file, "silhouetteMargin", "below 0");
    for (const auto* name : {"coinCollider", "markerSize"}) {
        const auto& v = std::string_view(name) == "coinCollider" ? l.coinCollider : l.markerSize;
        if (!ValueCheck::IsVec(v, 3) || ToVec3(v).x <= 0 || ToVec3(v).y <= 0 || ToVec3(v).z <= 0)
            findings_.Add(file, name, "expected 3 numbers above 0");
    }
    for (const auto& [name, path] : {std::pair{"glassMaterial", &l.glassMaterial},
                                     {"frameMaterial", &l.frameMaterial},
                                     {"woodMaterial", &l.woodMaterial},
                                     {"coinMaterial", &l.coinMaterial}})
        CheckMaterial(*path, file, name);
    // The doorway takes the character at every value that fits: her width and the tolerance either side.
    if (!models_.empty() && models_[0]) {
        const CharacterPoser poser(*models_[0]);
        std::vector<glm::mat4> rest;
        poser.Pose(nullptr, 0, rest);
        std::vector<engine::LimbPose> limbs;
        poser.Limbs(models_[0]->body, rest, limbs);
        float half = 0, top = 0;
        for (const auto& limb : limbs) {
            half = std::max({half, std::abs(limb.start.x) + limb.radius, std::abs(limb.end.x) + limb.radius});
            top = std::max({top, limb.start.y + limb.radius, limb.end.y + limb.radius});
        }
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
    if (l.panelWidth * 0.5f < std::abs(TrackData::WalkX(0.0f)) + l.openingWidth * 0.5f)
        findings_.Add(file, "panelWidth", "the doorway at the edge values runs off the panel");
}

void ContentChecker::CheckEffects() {
    for (std::string_view path :
         {EffectBuilder::kCoinBurst, EffectBuilder::kSmokeBurst, EffectBuilder::kMoneyRain}) {
        const auto e = LoadRecord<ParticleData>(std::string(path), "", "");
        if (!e) continue;
        const std::string file = File(path);
        if (e->maxParticles < 1 || e->maxParticles > ParticleData::kMaxParticles)
            findings_.Add(file, "maxParticles",
                          "outside 1 to " + std::to_string(ParticleData::kMaxParticles));
        if (e->burstCount < 0 || e->burstCount > e->maxParticles)
            findings_.Add(file, "burstCount", "outside 0 to maxParticles");
        if (e->emissionRate < 0) findings_.Add(file, "emissionRate", "below 0");
        if (e->burstCount == 0 && e->emissionRate == 0)
            findings_.Add(file, "emissionRate", "the effect emits nothing");
        if (!(e->duration > 0)) findings_.Add(file, "duration", "not above 0");
        if (!(e->lifetime > 0)) findings_.Add(file, "lifetime", "not above 0");
        if (e->startSpeedMin < 0 || e->startSpeedMax < e->startSpeedMin)
            findings_.Add(file, "startSpeedMax",
                          "speeds run from startSpeedMin (0 or more) up to startSpeedMax");
        if (!(e->startSize > 0)) findings_.Add(file, "startSize", "not above 0");
        ValueCheck::Color(findings_, file, "colorStart", e->colorStart);
        ValueCheck::Color(findings_, file, "colorEnd", e->colorEnd);
        ValueCheck::Vec(findings_, file, "gravity", e->gravity, 3);
        ValueCheck::Vec(findings_, file, "boxSize", e->boxSize, 3);
        if (e->shape != "point" && e->shape != "cone" && e->shape != "box" && e->shape != "circle")
            findings_.Add(file, "shape", Findings::Quoted(e->shape) + " is not point, cone, box or circle");
        if (e->space != "local" && e->space != "world")
            findings_.Add(file, "space", Findings::Quoted(e->space) + " is not local or world");
    }
}

void ContentChecker::CheckWords() {
    const auto words = LoadRecord<PraiseWordsData>(std::string(kWordsPath), "", "");
    if (!words) return;
    const std::string file = File(kWordsPath);
    if (words->listOfWord.empty())
        findings_.Add(file, "listOfWord", "no words: a pass would have none to show");
    std::set<SoundName> seen;
    for (std::size_t i = 0; i < words->listOfWord.size(); ++i) {
        const auto& w = words->listOfWord[i];
        const std::string at = Findings::Index("listOfWord", i);
        if (!IsPraiseWord(w.soundName))
            findings_.Add(
                file, Findings::Member(at, "soundName"),
                std::string(IsDefined(w.soundName) ? ToText(w.soundName) : "it") + " is not a praise word");
        if (!seen.insert(w.soundName).second)
            findings_.Add(file, Findings::Member(at, "soundName"), "listed twice");
        CheckImage(w.wordImage, file, Findings::Member(at, "wordImage"));
    }
}

void ContentChecker::CheckHints() {
    const auto hints = LoadRecord<TutorialHintsData>(std::string(kHintsPath), "", "");
    if (!hints) return;
    const std::string file = File(kHintsPath);
    CheckImage(hints->handImage, file, "handImage");
    // tutorial_02 shows for drag values from 0.5 and sends the player left; tutorial_03 the other way.
    for (const auto& [name, left] : {std::pair{"tutorial_02", true}, std::pair{"tutorial_03", false}}) {
        const auto it = std::find_if(hints->avoidHints.begin(), hints->avoidHints.end(),
                                     [&](const auto& h) { return h.name == name; });
        if (it == hints->avoidHints.end()) {
            findings_.Add(file, "avoidHints", std::string("no hint ") + name);
            continue;
        }
        const std::string at =
            Findings::Index("avoidHints", static_cast<std::size_t>(it - hints->avoidHints.begin()));
        CheckImage(it->arrowImage, file, Findings::Member(at, "arrowImage"));
        if (it->arrowCount < 1) findings_.Add(file, Findings::Member(at, "arrowCount"), "below 1");
        if ((it->xEnd < it->xStart) != left)
            findings_.Add(file, Findings::Member(at, "xEnd"),
                          std::string(name) + " sends the hand " + (left ? "left" : "right") + " (xEnd " +
                              (left ? "below" : "above") + " xStart)");
    }
}

// ---------------------------------------------------------------- running

std::vector<std::string> ContentChecker::Check() {
    findings_ = Findings{};
    models_.clear();
    user_.reset();
    look_.reset();
    timelines_.clear();
    probes_.clear();
    checkedMaterials_.clear();
    checkedFiles_.clear();

    std::error_code ec;
    if (!fs::is_directory(root_, ec)) {
        findings_.Add(root_.string(), "$", "not a folder");
        return findings_.Lines();
    }
    CheckCharacters();
    CheckUser();
    CheckTrackLook();
    std::vector<std::vector<std::string>> tracks;
    for (std::string_view path : kMapPaths) {
        tracks.emplace_back();
        CheckMaps(std::string(path), tracks.back());
    }
    // The second layout is meant to be tried against the first, so it has tracks of its own.
    for (const std::string& t : tracks[1])
        if (std::find(tracks[0].begin(), tracks[0].end(), t) != tracks[0].end()) {
            findings_.Add(File(kMapPaths[1]), "allMap",
                          "shares the track " + Findings::Quoted(t) + " with " + File(kMapPaths[0]) +
                              "; it is a layout of its own");
            break;
        }
    CheckShop();
    CheckSettings();
    CheckSounds();
    CheckRemoteConfig();
    CheckEffects();
    CheckWords();
    CheckHints();
    return findings_.Lines();
}

int ContentChecker::Run(const fs::path& contentDir, std::ostream& out) {
    ContentChecker checker(contentDir);
    const auto lines = checker.Check();
    for (const std::string& line : lines)
        out << line << '\n';
    if (lines.empty()) {
        out << "Content in " << contentDir.string() << ": no problems\n";
        return 0;
    }
    out << "Content in " << contentDir.string() << ": " << lines.size()
        << (lines.size() == 1 ? " problem\n" : " problems\n");
    return 1;
}
