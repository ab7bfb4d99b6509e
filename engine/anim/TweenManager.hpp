#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/CatmullRomPath.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/anim/SequenceHandle.hpp"
#include "engine/anim/TweenHandle.hpp"
#include "engine/anim/TweenTypes.hpp"
#include "engine/core/Handle.hpp"

namespace engine {

class GameClock;
class SceneObject;
class Transform;

template <typename T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> ||
    std::same_as<T, glm::vec4>;

// Runs every tween and sequence, once per frame in frame step 6, on the game clock (or real time).
//
// A tween animates one value from where it is when it starts (after its delay) to an end value,
// over a duration, with an easing curve (OutQuad unless set), cycles and callbacks. Values are read and
// written through getter and setter functions, or straight on a transform for the transform forms.
// Tweens live in preallocated slots that are reused, so a frame of running tweens allocates nothing;
// building a tween may allocate (its callbacks, its path).
//
// Callbacks run inside update(); they may create and kill tweens. A tween created there starts
// counting time in the next frame.
class TweenManager {
  public:
    explicit TweenManager(const GameClock& clock);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Advances every running tween by this frame's time.
    void update();

    // ---- generic: any float or vector (colours are vec4 RGBA) through a getter and a setter.
    // Give it an owner when the functions touch a scene object or a component, so the tween stops
    // when that is destroyed.
    template <TweenValue T>
    TweenHandle animate(std::type_identity_t<std::function<T()>> getter,
                        std::type_identity_t<std::function<void(const T&)>> setter, T end, float duration) {
        if (!getter || !setter) return rejectGeneric();
        return addGeneric([g = std::move(getter)] { return toVec4(g()); },
                          [s = std::move(setter)](const glm::vec4& v) { s(fromVec4<T>(v)); }, toVec4(end),
                          duration);
    }
    TweenHandle colour(std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter,
                       const glm::vec4& end, float duration) {
        return animate<glm::vec4>(std::move(getter), std::move(setter), end, duration);
    }
    // The alpha of a colour: only the colour's fourth component moves.
    TweenHandle alpha(std::function<glm::vec4()> getColour, std::function<void(const glm::vec4&)> setColour,
                      float end, float duration);
    // An image's fill amount, or any 0..1 value.
    TweenHandle fill(std::function<float()> getter, std::function<void(const float&)> setter, float end,
                     float duration) {
        return animate<float>(std::move(getter), std::move(setter), end, duration);
    }

    // ---- transforms (they belong to the transform's scene object)
    TweenHandle scale(Transform& transform, const glm::vec3& end, float duration);
    TweenHandle scale(Transform& transform, float uniformEnd, float duration) {
        return scale(transform, glm::vec3(uniformEnd), duration);
    }
    TweenHandle moveLocal(Transform& transform, const glm::vec3& end, float duration);
    // One axis of the local position; the other two stay free for other tweens.
    TweenHandle moveLocalAxis(Transform& transform, Axis axis, float end, float duration);
    TweenHandle moveLocalX(Transform& t, float end, float duration) {
        return moveLocalAxis(t, Axis::X, end, duration);
    }
    TweenHandle moveLocalY(Transform& t, float end, float duration) {
        return moveLocalAxis(t, Axis::Y, end, duration);
    }
    TweenHandle moveLocalZ(Transform& t, float end, float duration) {
        return moveLocalAxis(t, Axis::Z, end, duration);
    }
    // Local rotation to Euler angles (degrees).
    TweenHandle rotateLocal(Transform& transform, const glm::vec3& endDegrees, float duration,
                            RotateMode mode = RotateMode::Shortest);
    // Local position along a Catmull-Rom spline from where the transform is through `points`, with
    // `resolution` samples per segment, at an even speed. The points are copied into the slot's
    // kept room.
    TweenHandle pathLocal(Transform& transform, const std::vector<glm::vec3>& points, float duration,
                          int resolution = 10);

    // ---- sequences
    SequenceHandle sequence();

    // ---- kill
    // Kills the tweens and sequences that belong to `owner`; a scene object also takes the tweens of
    // its components. Tweens placed in a sequence go with their sequence. With `jumpToEnd` each
    // jumps to its end value and runs its completion callback. Returns how many.
    int kill(const Tracked& owner, bool jumpToEnd = false);
    int killAll(bool jumpToEnd = false);

    // Tweens and sequences not yet completed or killed (those inside sequences not counted).
    int activeCount() const;
    // Makes room for this many tweens up front.
    void reserve(std::size_t count);

  private:
    friend class TweenHandle;
    friend class SequenceHandle;

    enum class Kind : std::uint8_t {
        Generic,
        Alpha,
        Scale,
        LocalPosition,
        LocalAxis,
        RotateShortest,
        RotateFullTurn,
        Path,
        Sequence
    };
    enum class State : std::uint8_t { Free, Active, Dead };
    enum class Progress { Running, Done, Gone };  // Gone: killed meanwhile, by a callback

    struct SequenceItem {
        double at = 0;  // seconds from the sequence's start
        std::uint32_t index = 0;
        std::uint32_t generation = 0;
        std::function<void()> callback;  // a callback item when set, a tween otherwise
        bool done = false;               // completed (or called) in the current cycle
    };

    // What the frame pass reads for every tween, kept small and side by side so that a pass over a
    // thousand tweens walks memory in order. Everything else about a slot is in Cold.
    struct Hot {
        double time = 0;  // since creation (or since its place in the sequence), delay included
        double delay = 0;
        double inverseDuration = 0;  // 1 / duration (0 for none): a multiplication per frame, not a division
        double span = 0;             // all its cycles, infinite when endless: from there on it is over
        glm::vec4 start{0.0f};
        glm::vec4 change{0.0f};
        // Plain views of what Cold's handles keep alive, so that telling whether a target is gone
        // takes one pointer read.
        const Lifeline* ownerLine = nullptr;     // set when the tween has an owner
        const Lifeline* animatedLine = nullptr;  // transform forms: the animated object's
        Transform* transform = nullptr;          // transform forms; followed only while animatedLine lives
        std::uint64_t born = 0;                  // creation serial number
        std::uint32_t generation = 1;
        int loops = 1;  // -1: forever
        float easingAmount = kEasingDefaultAmount;
        Easing easing = Easing::OutQuad;
        LoopMode loopMode = LoopMode::Restart;
        Axis axis = Axis::X;
        State state = State::Free;
        Kind kind = Kind::Generic;
        bool started = false;
        bool paused = false;
        bool realTime = false;
        bool inSequence = false;  // placed in a sequence, which runs it
        bool hasStep = false;     // Cold::onStep is set
    };
    // Two cache lines with 64-bit pointers; a power of two also keeps finding a slot a shift.
    static_assert(sizeof(void*) != 8 || sizeof(Hot) == 128);

    // The rest of a slot: read when a tween is built, starts, calls back or is killed, and every
    // frame only by the forms that need it (getters and setters, shortest rotations, paths, sequences).
    struct Cold {
        Handle<Tracked> owner;               // what kill(owner) matches
        SceneObject* ownerObject = nullptr;  // the owner's scene object; compared, never followed
        Handle<SceneObject> animated;        // transform forms: whose transform moves
        std::function<glm::vec4()> get;
        std::function<void(const glm::vec4&)> set;
        std::function<void()> onBegin;
        std::function<void()> onStep;
        std::function<void()> onDone;
        double duration = 0;  // of one cycle
        glm::vec4 end{0.0f};
        glm::vec4 fromValue{0.0f};
        bool hasFrom = false;
        glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::quat deltaRotation{1.0f, 0.0f, 0.0f, 0.0f};
        int pathResolution = 10;
        std::vector<glm::vec3> pathPoints;
        CatmullRomPath path;
        // Sequences
        std::vector<SequenceItem> items;
        double cycleLength = 0;
        double lastPlacedAt = 0;
        std::int64_t cycle = 0;
    };

    static constexpr std::size_t kChunk = 256;
    // Frame times add up with rounding errors; a tween this close to a boundary counts as past it.
    static constexpr double kTimeSlack = 1e-9;

    // Slots come in chunks that never move, so a running callback stays put while others are made.
    struct Chunk {
        std::array<Hot, kChunk> hot;
        std::array<Cold, kChunk> cold;
    };

    template <TweenValue T>
    static glm::vec4 toVec4(const T& v) {
        if constexpr (std::is_same_v<T, float>)
            return glm::vec4(v, 0.0f, 0.0f, 0.0f);
        else if constexpr (std::is_same_v<T, glm::vec2>)
            return glm::vec4(v, 0.0f, 0.0f);
        else if constexpr (std::is_same_v<T, glm::vec3>)
            return glm::vec4(v, 0.0f);
        else
            return v;
    }
    template <TweenValue T>
    static T fromVec4(const glm::vec4& v) {
        if constexpr (std::is_same_v<T, float>)
            return v.x;
        else
            return T(v);
    }

    TweenHandle addGeneric(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                           const glm::vec4& end, float duration);
    TweenHandle rejectGeneric();
    TweenHandle addTransform(Kind kind, Transform& transform, const glm::vec4& end, float duration);
    void setOwner(std::uint32_t i, Tracked& owner, SceneObject& ownerObject);

    std::uint32_t allocate(Kind kind, float duration);
    Hot& hot(std::size_t index) { return chunks_[index / kChunk]->hot[index % kChunk]; }
    const Hot& hot(std::size_t index) const { return chunks_[index / kChunk]->hot[index % kChunk]; }
    Cold& cold(std::size_t index) { return chunks_[index / kChunk]->cold[index % kChunk]; }
    // The slot's per-frame data when that tween is still active, else nullptr.
    Hot* find(std::uint32_t index, std::uint32_t generation);
    const Hot* find(std::uint32_t index, std::uint32_t generation) const;
    static bool alive(const Hot& h, std::uint32_t generation) {
        return h.generation == generation && h.state == State::Active;
    }
    bool alive(std::uint32_t i, std::uint32_t generation) const { return alive(hot(i), generation); }
    static bool isTransformKind(Kind k) {
        return k != Kind::Generic && k != Kind::Alpha && k != Kind::Sequence;
    }
    // Seconds since the delay ended (kTimeSlack early).
    static double sinceDelay(const Hot& h) { return h.time - h.delay + kTimeSlack; }
    static bool targetLost(const Hot& h) {
        // Transform forms always have an owner: their scene object unless given another.
        return h.ownerLine && (!h.ownerLine->target || (h.animatedLine && !h.animatedLine->target));
    }
    // Loop count (-1: forever) and the span it makes.
    void setLoops(std::uint32_t i, int loops);
    // Only the getter and setter forms call back while they are written.
    static bool writeCallsBack(Kind k) { return k == Kind::Generic || k == Kind::Alpha; }
    // The animated transform, or nullptr once its scene object is gone.
    static Transform* liveTransform(const Hot& h) {
        return h.animatedLine && h.animatedLine->target ? h.transform : nullptr;
    }

    // Shows slot `i` (whose per-frame data is `h`) at its current time. Inline, like apply(), for
    // the frame pass; both are defined in the source file, their only user.
    inline Progress render(Hot& h, std::uint32_t i);
    Progress renderSequence(std::uint32_t i);
    // Moves a sequence's items to `local` seconds of its current cycle; false if it was killed meanwhile.
    bool driveItems(std::uint32_t seq, double local);
    void rewindItems(std::uint32_t seq);
    // Reads the start value and runs the start callback; false if it was killed meanwhile.
    bool begin(std::uint32_t i);
    // Writes slot `i` (whose per-frame data is `h`) at fraction `x` of cycle `cycle`.
    inline void apply(const Hot& h, std::uint32_t i, std::int64_t cycle, float x);
    // The forms that need their cold data: value `v`, eased fraction `e`, completed additive cycles `k`.
    void applyCold(const Hot& h, std::uint32_t i, const glm::vec4& v, float e, float k);
    void finish(std::uint32_t i, bool runCompletion);
    void completeNow(std::uint32_t i);
    void release(std::uint32_t i);
    void flushReleases();
    bool place(std::uint32_t seq, std::uint32_t seqGeneration, double at, const TweenHandle& tween);

    // While callbacks may be running, killed slots are released only afterwards, so a callback is
    // never destroyed or overwritten while it runs.
    struct Busy {
        explicit Busy(TweenManager& m) : manager(m) { ++manager.busy_; }
        ~Busy() {
            if (--manager.busy_ == 0) manager.flushReleases();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        TweenManager& manager;
    };

    // The point and sample buffers of finished path tweens, handed to the next path tween so a
    // coin's flight does not allocate; a few are made with the manager.
    struct SparePath {
        std::vector<glm::vec3> points;
        CatmullRomPath path;
    };
    static constexpr std::size_t kSparePaths = 16;

    const GameClock& clock_;
    std::vector<SparePath> sparePaths_;
    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::size_t used_ = 0;  // slots ever handed out (the high-water mark)
    std::vector<std::uint32_t> freeList_;
    std::vector<std::uint32_t> pendingRelease_;
    // Numbers the tweens in creation order; a pass over the slots leaves those made during it alone.
    std::uint64_t serial_ = 0;
    double lastGameTime_ = 0;
    double lastRealTime_ = 0;
    int busy_ = 0;
};

}  // namespace engine
