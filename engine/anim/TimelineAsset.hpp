#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine {

// A pose animation: a duration and one track per bone (by name), each with keyframes of the bone's
// local rotation and, optionally, its local position. A data asset, shared by reference.
//
// Between two keys a track is interpolated linearly (slerp for rotations), or with Smooth each
// segment is eased in and out (smoothstep 3u^2 - 2u^3), so motion slows into every key. Rotation
// keys take the short way to the next one: keys further than 180 degrees apart need a key between.
class TimelineAsset {
  public:
    enum class Interpolation { Linear, Smooth };
    struct RotationKey {
        float time;
        glm::quat rotation;
    };
    struct PositionKey {
        float time;
        glm::vec3 position;
    };
    struct Track {
        std::string bone;
        std::vector<RotationKey> rotations;  // in time order
        std::vector<PositionKey> positions;  // in time order; empty: the position is not animated
    };

    TimelineAsset() = default;
    explicit TimelineAsset(float duration, Interpolation interpolation = Interpolation::Linear);

    float duration() const { return duration_; }
    void setDuration(float seconds);
    Interpolation interpolation() const { return interpolation_; }
    void setInterpolation(Interpolation interpolation) { interpolation_ = interpolation; }

    // Keys are kept in time order; a key at the time of an existing one replaces it.
    void addRotationKey(std::string_view bone, float time, const glm::quat& rotation);
    void addEulerKey(std::string_view bone, float time, const glm::vec3& degrees);
    void addPositionKey(std::string_view bone, float time, const glm::vec3& position);

    const std::vector<Track>& tracks() const { return tracks_; }
    const Track* track(std::string_view bone) const;

    // The track's value at `time`; before the first key the first, after the last key the last.
    // Empty when the track has no keys of that kind.
    std::optional<glm::quat> sampleRotation(const Track& track, float time) const;
    std::optional<glm::vec3> samplePosition(const Track& track, float time) const;

    // Reads an asset written as
    //   {"duration": 2, "interpolation": "linear" | "smooth",
    //    "tracks": [{"bone": "Spine",
    //                "rotation": [{"time": 0, "euler": [x, y, z]}, {"time": 1, "quat": [x, y, z, w]}],
    //                "position": [{"time": 0, "value": [x, y, z]}]}]}
    // ("interpolation", "rotation" and "position" may be left out). On a problem: empty, and `error`
    // names the field and what is wrong with it.
    static std::optional<TimelineAsset> fromJson(const nlohmann::json& json, std::string& error);

  private:
    Track& trackFor(std::string_view bone);

    float duration_ = 0;
    Interpolation interpolation_ = Interpolation::Linear;
    std::vector<Track> tracks_;
};

}  // namespace engine
