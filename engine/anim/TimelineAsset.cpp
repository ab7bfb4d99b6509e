/*
 * Stores keyframes per bone, samples them at a time and reads whole assets from JSON. Both the add
 * methods and fromJson() put their keys in through insertKey(), which keeps each list sorted with
 * no two keys at one time. Sampling relies on that order: bracket() finds the neighbouring keys by
 * binary search and divides by the time between them. Tracks are found by a linear search on the
 * bone's name.
 */
#include "engine/anim/TimelineAsset.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Transform.hpp"

namespace engine {

namespace {

template <typename Key, typename Value>
void insertKey(std::vector<Key>& keys, float time, const Value& value) {
    auto it =
        std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, float t) { return k.time < t; });
    if (it != keys.end() && it->time == time) {
        *it = Key{time, value};
    } else {
        keys.insert(it, Key{time, value});
    }
}

// The two keys around `time` and the fraction between them; a == b outside the keys.
template <typename Key>
struct Bracket {
    // Both point into the track's key list, so a bracket must be used before that list changes.
    const Key* a;
    const Key* b;
    float u;
};

// `keys` must not be empty, since front() and back() are read at once; the sample methods check
// this first.
template <typename Key>
Bracket<Key> bracket(const std::vector<Key>& keys, float time, TimelineAsset::Interpolation mode) {
    if (time <= keys.front().time) return {&keys.front(), &keys.front(), 0.0f};
    if (time >= keys.back().time) return {&keys.back(), &keys.back(), 0.0f};
    auto it =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    // For a time inside the keys, b is the first key later than `time` and a the one before it, so
    // b.time - a.time is above 0. With keys at 0, 1 and 3, time 1.5 gives a = 1, b = 3 and u =
    // 0.25, which Smooth turns into about 0.156.
    const Key& b = *it;
    const Key& a = *(it - 1);
    float u = (time - a.time) / (b.time - a.time);
    if (mode == TimelineAsset::Interpolation::Smooth) u = u * u * (3.0f - 2.0f * u);
    return {&a, &b, u};
}

// ---- reading

bool readNumbers(const nlohmann::json& j, std::size_t count, float* out) {
    // The size must match exactly, so the caller's array of `count` floats is never overrun. On
    // failure `out` may already hold some of the numbers.
    if (!j.is_array() || j.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
        // Tested after the conversion to float, because a number such as 1e300 is finite as a
        // double but does not fit a float.
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

bool readKeyTime(const nlohmann::json& key, const std::string& where, float duration, float& time,
                 std::string& error) {
    if (!key.is_object()) {
        error = where + ": expected an object";
        return false;
    }
    auto t = key.find("time");
    if (t == key.end() || !t->is_number()) {
        error = where + ".time: expected a number";
        return false;
    }
    time = t->get<float>();
    // Both ends are allowed. Written as a negated range so that a NaN, which fails every
    // comparison, is refused too.
    if (!(time >= 0.0f && time <= duration)) {
        error = where + ".time: " + std::to_string(time) + " lies outside 0.." + std::to_string(duration);
        return false;
    }
    return true;
}

}  // namespace

TimelineAsset::TimelineAsset(float duration, Interpolation interpolation) : interpolation_(interpolation) {
    setDuration(duration);
}

// Negative, infinite and NaN lengths become 0. Keys already added are not touched, even those
// later than the new end.
void TimelineAsset::setDuration(float seconds) {
    duration_ = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0;
}

TimelineAsset::Track& TimelineAsset::trackFor(std::string_view bone) {
    for (Track& t : tracks_)
        if (t.bone == bone) return t;
    // Appending can move the tracks in memory, so references and pointers to tracks taken earlier
    // must not be kept across the adding of a new bone.
    tracks_.push_back(Track{std::string(bone), {}, {}});
    return tracks_.back();
}

const TimelineAsset::Track* TimelineAsset::track(std::string_view bone) const {
    for (const Track& t : tracks_)
        if (t.bone == bone) return &t;
    return nullptr;
}

void TimelineAsset::addRotationKey(std::string_view bone, float time, const glm::quat& rotation) {
    // Normalized on the way in, so sampling can slerp between unit quaternions without doing it
    // each time. The time is not checked against the duration here; fromJson() does that for its
    // own keys.
    insertKey(trackFor(bone).rotations, time, glm::normalize(rotation));
}

void TimelineAsset::addEulerKey(std::string_view bone, float time, const glm::vec3& degrees) {
    // Only the resulting orientation is kept, not the angles: keys at 0 and 360 degrees about one
    // axis hold the same orientation, so no turn is played between them.
    addRotationKey(bone, time, Transform::quatFromEuler(degrees));
}

void TimelineAsset::addPositionKey(std::string_view bone, float time, const glm::vec3& position) {
    insertKey(trackFor(bone).positions, time, position);
}

std::optional<glm::quat> TimelineAsset::sampleRotation(const Track& track, float time) const {
    // An empty result tells the caller to leave the bone's rotation alone, which differs from a
    // key that holds no turn.
    if (track.rotations.empty()) return std::nullopt;
    const auto k = bracket(track.rotations, time, interpolation_);
    if (k.a == k.b) return k.a->rotation;
    return glm::slerp(k.a->rotation, k.b->rotation, k.u);
}

std::optional<glm::vec3> TimelineAsset::samplePosition(const Track& track, float time) const {
    if (track.positions.empty()) return std::nullopt;
    const auto k = bracket(track.positions, time, interpolation_);
    if (k.a == k.b) return k.a->position;
    return glm::mix(k.a->position, k.b->position, k.u);
}

// Stops at the first problem. The asset is built in a local and returned only at the end, so a
// failure never hands out a half-read one.
std::optional<TimelineAsset> TimelineAsset::fromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "expected an object with \"duration\" and \"tracks\"";
        return std::nullopt;
    }
    auto duration = json.find("duration");
    if (duration == json.end() || !duration->is_number() || !(duration->get<float>() >= 0.0f)) {
        error = "duration: expected a number of seconds, 0 or more";
        return std::nullopt;
    }
    // The duration has to be read before the tracks, since every key time is checked against it.
    TimelineAsset asset(duration->get<float>());
    if (auto mode = json.find("interpolation"); mode != json.end()) {
        if (*mode == "linear") {
            asset.interpolation_ = Interpolation::Linear;
        } else if (*mode == "smooth") {
            asset.interpolation_ = Interpolation::Smooth;
        } else {
            error = "interpolation: expected \"linear\" or \"smooth\"";
            return std::nullopt;
        }
    }
    auto tracks = json.find("tracks");
    if (tracks == json.end() || !tracks->is_array()) {
        error = "tracks: expected an array";
        return std::nullopt;
    }
    for (std::size_t ti = 0; ti < tracks->size(); ++ti) {
        const nlohmann::json& track = (*tracks)[ti];
        const std::string where = "tracks[" + std::to_string(ti) + "]";
        if (!track.is_object()) {
            error = where + ": expected an object";
            return std::nullopt;
        }
        auto bone = track.find("bone");
        if (bone == track.end() || !bone->is_string() || bone->get<std::string>().empty()) {
            error = where + ".bone: expected a bone name";
            return std::nullopt;
        }
        const std::string name = bone->get<std::string>();
        if (asset.track(name)) {
            error = where + ".bone: \"" + name + "\" has a track already";
            return std::nullopt;
        }
        // Created before the keys are read, so a bone listed without any keys still has a track
        // and a second entry for it is refused.
        asset.trackFor(name);
        if (auto rotations = track.find("rotation"); rotations != track.end()) {
            if (!rotations->is_array()) {
                error = where + ".rotation: expected an array of keys";
                return std::nullopt;
            }
            for (std::size_t ki = 0; ki < rotations->size(); ++ki) {
                const nlohmann::json& key = (*rotations)[ki];
                // Becomes the start of the error text, as in "tracks[0].rotation[2].time: expected
                // a number".
                const std::string at = where + ".rotation[" + std::to_string(ki) + "]";
                float time = 0;
                if (!readKeyTime(key, at, asset.duration_, time, error)) return std::nullopt;
                const bool hasEuler = key.contains("euler");
                // Equal means both are present or neither is; either way there is no single
                // rotation to read.
                if (hasEuler == key.contains("quat")) {
                    error = at + ": expected one of \"euler\" or \"quat\"";
                    return std::nullopt;
                }
                float v[4] = {0, 0, 0, 0};
                if (hasEuler) {
                    if (!readNumbers(key["euler"], 3, v)) {
                        error = at + ".euler: expected an array of 3 numbers (degrees)";
                        return std::nullopt;
                    }
                    asset.addEulerKey(name, time, glm::vec3(v[0], v[1], v[2]));
                } else {
                    // Stored x, y, z, w; glm's constructor takes w first.
                    if (!readNumbers(key["quat"], 4, v) ||
                        glm::length(glm::vec4(v[0], v[1], v[2], v[3])) < 1e-6f) {
                        error = at + ".quat: expected an array of 4 numbers x, y, z, w, not all 0";
                        return std::nullopt;
                    }
                    asset.addRotationKey(name, time, glm::quat(v[3], v[0], v[1], v[2]));
                }
            }
        }
        if (auto positions = track.find("position"); positions != track.end()) {
            if (!positions->is_array()) {
                error = where + ".position: expected an array of keys";
                return std::nullopt;
            }
            for (std::size_t ki = 0; ki < positions->size(); ++ki) {
                const nlohmann::json& key = (*positions)[ki];
                const std::string at = where + ".position[" + std::to_string(ki) + "]";
                float time = 0;
                if (!readKeyTime(key, at, asset.duration_, time, error)) return std::nullopt;
                float v[3] = {0, 0, 0};
                // contains() comes first because operator[] on a const JSON object must not be
                // given a missing name.
                if (!key.contains("value") || !readNumbers(key["value"], 3, v)) {
                    error = at + ".value: expected an array of 3 numbers";
                    return std::nullopt;
                }
                asset.addPositionKey(name, time, glm::vec3(v[0], v[1], v[2]));
            }
        }
    }
    return asset;
}

}  // namespace engine
