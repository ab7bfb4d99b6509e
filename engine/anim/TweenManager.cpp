/*
 * Runs tweens and sequences stored in numbered slots. Each slot has a hot record, read every
 * frame, and a cold one for callbacks, end values and containers. update() adds the frame's time
 * to each eligible tween, then render() starts it through begin() if needed and writes a value
 * through apply(); a sequence instead sets the times of its items itself. Callbacks may kill or
 * create tweens midway, so the code compares generations after calling out, and finished slots
 * wait in pendingRelease_ until flushReleases() recycles them.
 */
#include "engine/anim/TweenManager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/ext/quaternion_exponential.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/GameClock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

// Both last times start at the clock's current values, so the first update() counts only the time
// since construction. Slots and a few path buffers are allocated up front, which spares the first
// tweens that work.
TweenManager::TweenManager(const GameClock& clock)
    : clock_(clock), lastGameTime_(clock.time()), lastRealTime_(clock.realTime()) {
    reserve(kChunk);
    sparePaths_.resize(4);
    for (SparePath& spare : sparePaths_) {
        spare.points.reserve(16);
        spare.path.reserve(256);
    }
    sparePaths_.reserve(kSparePaths);
}

TweenManager::~TweenManager() = default;

void TweenManager::reserve(std::size_t count) {
    // Growing adds chunks and leaves the existing ones in place, so Hot and Cold references stay
    // valid while callbacks create tweens. A slot is in each list below at most once, so with this
    // capacity finishing and releasing don't grow them.
    while (chunks_.size() * kChunk < count)
        chunks_.push_back(std::make_unique<Chunk>());
    freeList_.reserve(chunks_.size() * kChunk);
    pendingRelease_.reserve(chunks_.size() * kChunk);
}

// ---------------------------------------------------------------- slots

std::uint32_t TweenManager::allocate(Kind kind, float duration) {
    std::uint32_t i = 0;
    if (!freeList_.empty()) {
        i = freeList_.back();
        freeList_.pop_back();
    } else {
        if (used_ == chunks_.size() * kChunk) reserve(used_ + kChunk);
        i = static_cast<std::uint32_t>(used_++);
    }
    Hot& h = hot(i);
    // The generation outlives the reset. Starting again at the default would let an old handle to
    // this slot match the new tween.
    const std::uint32_t generation = h.generation;
    h = Hot{};
    h.generation = generation;
    h.state = State::Active;
    h.kind = kind;
    h.easing = kind == Kind::Sequence ? Easing::Linear : Easing::OutQuad;
    // Creation order, compared by update(), kill() and killAll() to pass over tweens made during
    // their own run.
    h.born = ++serial_;
    // Cold scalars back to their defaults; its containers were emptied on release and keep their capacity.
    Cold& c = cold(i);
    c.ownerObject = nullptr;
    c.end = c.fromValue = glm::vec4(0.0f);
    c.hasFrom = false;
    c.startRotation = c.deltaRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    c.pathResolution = 10;
    c.cycleLength = 0;
    c.lastPlacedAt = 0;
    c.cycle = 0;
    c.duration = std::max(0.0f, duration);
    // A zero duration leaves 0 here; its span is 0 too, so render() takes the end branch before
    // using this.
    h.inverseDuration = c.duration > 0 ? 1.0 / c.duration : 0.0;
    setLoops(i, 1);
    return i;
}

void TweenManager::setLoops(std::uint32_t i, int loops) {
    Hot& h = hot(i);
    const double duration = cold(i).duration;
    h.loops = loops;
    // Total running time without the delay: 0.5 s with 3 loops gives 1.5, and an endless tween
    // gives infinity, which render() never reaches. An endless tween of zero duration gets 0 and
    // so ends on its first render after the delay.
    h.span =
        loops < 0 && duration > 0 ? std::numeric_limits<double>::infinity() : duration * std::max(loops, 1);
}

TweenManager::Hot* TweenManager::find(std::uint32_t index, std::uint32_t generation) {
    if (index >= used_) return nullptr;
    Hot& h = hot(index);
    return h.generation == generation && h.state == State::Active ? &h : nullptr;
}

const TweenManager::Hot* TweenManager::find(std::uint32_t index, std::uint32_t generation) const {
    if (index >= used_) return nullptr;
    const Hot& h = hot(index);
    return h.generation == generation && h.state == State::Active ? &h : nullptr;
}

void TweenManager::finish(std::uint32_t i, bool runCompletion) {
    Hot& h = hot(i);
    if (h.state != State::Active) return;
    Busy busy(*this);
    // Marked dead before the completion callback runs, so a callback that kills this tween again
    // finds nothing active. The slot is queued only at the end, which keeps it from being handed
    // to a new tween while its own onDone is still running.
    h.state = State::Dead;
    ++h.generation;  // every handle now reads as inactive
    Cold& c = cold(i);
    // The items live and die with their sequence; they are ended without their own completion
    // callbacks.
    if (h.kind == Kind::Sequence)
        for (const SequenceItem& item : c.items)
            if (!item.callback && find(item.index, item.generation)) finish(item.index, false);
    if (runCompletion && c.onDone) c.onDone();
    pendingRelease_.push_back(i);
}

void TweenManager::release(std::uint32_t i) {
    Hot& h = hot(i);
    h.state = State::Free;
    h.ownerLine = h.animatedLine = nullptr;
    h.transform = nullptr;
    h.hasStep = false;
    Cold& c = cold(i);
    c.get = nullptr;
    c.set = nullptr;
    c.onBegin = nullptr;
    c.onStep = nullptr;
    c.onDone = nullptr;
    c.owner.reset();
    c.animated.reset();
    c.pathPoints.clear();
    c.path.clear();
    // Path buffers go to a shared pool, where the next path tween picks them up whichever slot it
    // gets; otherwise the memory would stay with a slot that may next hold another kind. Once the
    // pool is full they stay in the slot.
    if (h.kind == Kind::Path && sparePaths_.size() < kSparePaths) {
        sparePaths_.push_back({std::move(c.pathPoints), std::move(c.path)});
        c.pathPoints = {};
        c.path = {};
    }
    c.items.clear();
    freeList_.push_back(i);
}

void TweenManager::flushReleases() {
    // An index loop copes with entries appended while release() destroys callbacks and what they
    // captured.
    for (std::size_t k = 0; k < pendingRelease_.size(); ++k)
        release(pendingRelease_[k]);
    pendingRelease_.clear();
}

// ---------------------------------------------------------------- building

TweenHandle TweenManager::rejectGeneric() {
    Log::error("Tween: a getter and a setter are both needed; no tween was made");
    // The empty handle has no manager, so settings chained onto it do nothing.
    return {};
}

TweenHandle TweenManager::addGeneric(std::function<glm::vec4()> get,
                                     std::function<void(const glm::vec4&)> set, const glm::vec4& end,
                                     float duration) {
    const std::uint32_t i = allocate(Kind::Generic, duration);
    Cold& c = cold(i);
    c.get = std::move(get);
    c.set = std::move(set);
    c.end = end;
    return TweenHandle(*this, i, hot(i).generation);
}

TweenHandle TweenManager::alpha(std::function<glm::vec4()> getColour,
                                std::function<void(const glm::vec4&)> setColour, float end, float duration) {
    if (!getColour || !setColour) return rejectGeneric();
    const std::uint32_t i = allocate(Kind::Alpha, duration);
    Cold& c = cold(i);
    c.get = std::move(getColour);
    c.set = std::move(setColour);
    // Only the alpha is tweened, held in x; applyCold() puts it into the colour's w.
    c.end = glm::vec4(end, 0.0f, 0.0f, 0.0f);
    return TweenHandle(*this, i, hot(i).generation);
}

void TweenManager::setOwner(std::uint32_t i, Tracked& owner, SceneObject& ownerObject) {
    Cold& c = cold(i);
    c.owner = Handle<Tracked>(&owner);
    // Kept beside the owner so that kill() with a scene object also finds tweens owned by that
    // object's components.
    c.ownerObject = &ownerObject;
    hot(i).ownerLine = owner.lifeline().get();  // kept alive by c.owner
}

TweenHandle TweenManager::addTransform(Kind kind, Transform& transform, const glm::vec4& end,
                                       float duration) {
    const std::uint32_t i = allocate(kind, duration);
    Hot& h = hot(i);
    Cold& c = cold(i);
    SceneObject& object = transform.object();
    c.animated = Handle<SceneObject>(object);
    h.animatedLine = object.lifeline().get();  // kept alive by c.animated
    h.transform = &transform;
    setOwner(i, object, object);
    c.end = end;
    return TweenHandle(*this, i, h.generation);
}

TweenHandle TweenManager::scale(Transform& transform, const glm::vec3& end, float duration) {
    return addTransform(Kind::Scale, transform, glm::vec4(end, 0.0f), duration);
}

TweenHandle TweenManager::moveLocal(Transform& transform, const glm::vec3& end, float duration) {
    return addTransform(Kind::LocalPosition, transform, glm::vec4(end, 0.0f), duration);
}

TweenHandle TweenManager::moveLocalAxis(Transform& transform, Axis axis, float end, float duration) {
    TweenHandle h = addTransform(Kind::LocalAxis, transform, glm::vec4(end, 0.0f, 0.0f, 0.0f), duration);
    hot(h.index_).axis = axis;
    return h;
}

TweenHandle TweenManager::rotateLocal(Transform& transform, const glm::vec3& endDegrees, float duration,
                                      RotateMode mode) {
    return addTransform(mode == RotateMode::Shortest ? Kind::RotateShortest : Kind::RotateFullTurn, transform,
                        glm::vec4(endDegrees, 0.0f), duration);
}

TweenHandle TweenManager::pathLocal(Transform& transform, const std::vector<glm::vec3>& points,
                                    float duration, int resolution) {
    const glm::vec4 end =
        points.empty() ? glm::vec4(transform.localPosition(), 0.0f) : glm::vec4(points.back(), 0.0f);
    TweenHandle h = addTransform(Kind::Path, transform, end, duration);
    Cold& c = cold(h.index_);
    if (!sparePaths_.empty()) {
        c.pathPoints = std::move(sparePaths_.back().points);
        c.path = std::move(sparePaths_.back().path);
        sparePaths_.pop_back();
    }
    c.pathPoints.assign(points.begin(), points.end());
    c.pathResolution = std::max(1, resolution);
    return h;
}

SequenceHandle TweenManager::sequence() {
    const std::uint32_t i = allocate(Kind::Sequence, 0.0f);
    return SequenceHandle(*this, i, hot(i).generation);
}

bool TweenManager::place(std::uint32_t seq, std::uint32_t seqGeneration, double at_,
                         const TweenHandle& tween) {
    Hot* s = find(seq, seqGeneration);
    if (!s) return false;
    if (s->started) {
        Log::warning("Sequence: it has started; nothing more can be added to it");
        return false;
    }
    // A handle from another manager could match a slot here by chance, so the manager is compared
    // first.
    Hot* t = tween.manager_ == this ? find(tween.index_, tween.generation_) : nullptr;
    if (!t) {
        Log::warning("Sequence: the tween to add is not an active tween of this engine");
        return false;
    }
    if (t->kind == Kind::Sequence || t->inSequence || t->started) {
        Log::warning("Sequence: only a tween that has not started and is in no sequence can be added");
        return false;
    }
    if (t->loops < 0) {
        Log::warning("Sequence: an endless tween inside a sequence plays once");
        setLoops(tween.index_, 1);
    }
    // From here on update(), kill(), killAll() and activeCount() skip the tween, and driveItems()
    // sets its time.
    t->inSequence = true;
    t->time = 0;
    Cold& sc = cold(seq);
    sc.items.push_back(SequenceItem{at_, tween.index_, tween.generation_, {}, false});
    sc.lastPlacedAt = at_;
    // The cycle lasts until its latest item ends: placed at 0.5 with delay 0.2, duration 1 and 2
    // loops, this one ends at 2.7. The values are read now, so set the tween's delay and cycles
    // before adding it.
    sc.cycleLength = std::max(sc.cycleLength, at_ + t->delay + cold(tween.index_).duration * t->loops);
    return true;
}

// ---------------------------------------------------------------- running

bool TweenManager::begin(std::uint32_t i) {
    // Fixes the start value, or the equivalent rotation or path, on the first render after the
    // delay. False means the tween must not be used further in this pass, because its object is
    // gone or a getter or onBegin ended it.
    Hot& h = hot(i);
    Cold& c = cold(i);
    const std::uint32_t gen = h.generation;
    // Set before the getter and onBegin run, so that completing the tween from inside them doesn't
    // begin it twice.
    h.started = true;
    Transform* tr = nullptr;
    if (isTransformKind(h.kind)) {
        tr = liveTransform(h);
        if (!tr) return false;  // destroyed at once by a callback (a scene unload): nothing to read
    }
    switch (h.kind) {
        case Kind::Generic:
            h.start = c.hasFrom ? c.fromValue : c.get();
            break;
        case Kind::Alpha:
            h.start.x = c.hasFrom ? c.fromValue.x : c.get().w;
            break;
        case Kind::Scale:
            h.start = c.hasFrom ? c.fromValue : glm::vec4(tr->localScale(), 0.0f);
            break;
        case Kind::LocalPosition:
            h.start = c.hasFrom ? c.fromValue : glm::vec4(tr->localPosition(), 0.0f);
            break;
        case Kind::LocalAxis:
            h.start.x = c.hasFrom ? c.fromValue.x : tr->localPosition()[static_cast<int>(h.axis)];
            break;
        case Kind::RotateFullTurn:
            h.start = c.hasFrom ? c.fromValue : glm::vec4(tr->localEulerAngles(), 0.0f);
            break;
        case Kind::RotateShortest: {
            c.startRotation =
                c.hasFrom ? Transform::quatFromEuler(glm::vec3(c.fromValue)) : tr->localRotation();
            // end = delta * start; a delta with w >= 0 turns the short way, also when raised to a power.
            glm::quat delta = Transform::quatFromEuler(glm::vec3(c.end)) * glm::inverse(c.startRotation);
            // q and -q are the same rotation; negating picks the one with w >= 0, a turn of at
            // most 180 degrees.
            if (delta.w < 0.0f) delta = -delta;
            c.deltaRotation = delta;
            break;
        }
        case Kind::Path: {
            const glm::vec3 first = c.hasFrom ? glm::vec3(c.fromValue) : tr->localPosition();
            c.path.build(first, c.pathPoints, c.pathResolution);
            h.start = glm::vec4(first, 0.0f);
            break;
        }
        case Kind::Sequence:
            break;
    }
    if (!alive(i, gen)) return false;  // the getter may have killed it
    // Taken once the start is known. For paths it is the offset from the first to the last point,
    // which additive cycles repeat.
    h.change = c.end - h.start;
    if (c.onBegin) c.onBegin();
    return alive(i, gen);
}

void TweenManager::applyCold(const Hot& h, std::uint32_t i, const glm::vec4& v, float e, float k) {
    Transform* tr = nullptr;
    if (isTransformKind(h.kind)) {
        tr = liveTransform(h);
        if (!tr) return;
    }
    Cold& c = cold(i);
    switch (h.kind) {
        case Kind::Generic:
            c.set(v);
            break;
        case Kind::Alpha: {
            // Read afresh on each write, so changes made elsewhere to red, green or blue survive
            // the fade.
            glm::vec4 colour = c.get();
            colour.w = v.x;
            c.set(colour);
            break;
        }
        case Kind::RotateFullTurn:
            // Plain Euler interpolation, so angles beyond 360 make full turns.
            tr->setLocalEulerAngles(glm::vec3(v));
            break;
        case Kind::RotateShortest: {
            // slerp(base, delta * base, e) with base = delta^k * start.
            const glm::quat base =
                k > 0.0f ? glm::pow(c.deltaRotation, k) * c.startRotation : c.startRotation;
            tr->setLocalRotation(glm::slerp(base, c.deltaRotation * base, e));
            break;
        }
        case Kind::Path:
            // Additive cycles shift the path by its whole start-to-end offset for each completed
            // cycle.
            tr->setLocalPosition(c.path.at(e) + glm::vec3(h.change) * k);
            break;
        case Kind::Scale:
        case Kind::LocalPosition:
        case Kind::LocalAxis:
        case Kind::Sequence:
            break;
    }
}

inline void TweenManager::apply(const Hot& h, std::uint32_t i, std::int64_t cycle, float x) {
    // Back-and-forth cycles mirror the elapsed fraction on odd cycles: x' = 1 - x, same ease.
    const bool mirrored = h.loopMode == LoopMode::BackAndForth && cycle % 2 != 0;
    // On cycle 1 at x = 0.25, a mirrored tween evaluates the curve at 0.75.
    const float e = evaluateEasing(h.easing, mirrored ? 1.0f - x : x, h.easingAmount);
    // Additive cycles add the change once per completed cycle: start + change (cycle + e).
    const float k = h.loopMode == LoopMode::Additive ? static_cast<float>(cycle) : 0.0f;
    // Additive with start 0 and change 10: cycle 2 at e = 0.5 gives 25.
    const glm::vec4 v = h.start + h.change * (k + e);
    // The plain transform forms are written here (while their object lives, which a callback may
    // have changed); the others need their cold data.
    switch (h.kind) {
        case Kind::Scale:
            if (h.animatedLine->target) h.transform->setLocalScale(glm::vec3(v));
            break;
        case Kind::LocalPosition:
            if (h.animatedLine->target) h.transform->setLocalPosition(glm::vec3(v));
            break;
        case Kind::LocalAxis:
            if (h.animatedLine->target) {
                glm::vec3 p = h.transform->localPosition();
                p[static_cast<int>(h.axis)] = v.x;
                h.transform->setLocalPosition(p);
            }
            break;
        default:
            applyCold(h, i, v, e, k);
            break;
    }
}

inline TweenManager::Progress TweenManager::render(Hot& h, std::uint32_t i) {
    if (h.kind == Kind::Sequence) return renderSequence(i);
    const std::uint32_t gen = h.generation;
    // During the delay nothing is begun, so the start value is the one current when the delay
    // ends.
    if (sinceDelay(h) < 0) return Progress::Running;
    if (!h.started && !begin(i)) return Progress::Gone;
    // Read after the start, which leaves the time alone, so that nothing is held across its call.
    const double pos = sinceDelay(h);
    Progress result = Progress::Running;
    if (pos >= h.span) {
        // Lands on the end of the last cycle however far the frame overshot. An endless tween only
        // gets here with zero duration, where cycle 0 stands for all of them.
        apply(h, i, h.loops < 0 ? 0 : h.loops - 1, 1.0f);
        result = Progress::Done;
    } else {
        // Cycles run so far: the whole part is the cycle, the rest the fraction into it (pos >= 0, so
        // truncating is flooring).
        const double cycles = pos * h.inverseDuration;
        const auto cycle = static_cast<std::int64_t>(cycles);
        apply(h, i, cycle, static_cast<float>(cycles - static_cast<double>(cycle)));
    }
    if (writeCallsBack(h.kind) && !alive(h, gen)) return Progress::Gone;  // the setter killed it
    if (h.hasStep) {
        cold(i).onStep();
        if (!alive(h, gen)) return Progress::Gone;
    }
    return result;
}

void TweenManager::update() {
    Busy busy(*this);
    const std::uint64_t bornBefore = serial_;
    const GameClock& clock = clock_;
    // This frame's time on the game clock and in real time, picked by Hot::realTime.
    const double deltas[2] = {clock.time() - lastGameTime_, clock.realTime() - lastRealTime_};
    lastGameTime_ = clock.time();
    lastRealTime_ = clock.realTime();

    // Chunk by chunk, so that the next slot is a step along an array. Tweens that callbacks make
    // meanwhile start counting next frame, so the slots handed out by then are all there is to see.
    const std::size_t count = used_;
    for (std::size_t first = 0; first < count; first += kChunk) {
        Hot* const slots = chunks_[first / kChunk]->hot.data();
        const std::size_t inChunk = std::min(kChunk, count - first);
        for (std::size_t k = 0; k < inChunk; ++k) {
            Hot& h = slots[k];
            const auto i = static_cast<std::uint32_t>(first + k);
            // Items of a sequence are rendered by it, and a paused tween gets no time added, so it
            // resumes where it stood. The born check matters because a callback can create a tween
            // in a free slot further along.
            if (h.state != State::Active || h.inSequence || h.paused || h.born > bornBefore) continue;
            if (targetLost(h)) {
                finish(i, false);
                continue;
            }
            h.time += deltas[h.realTime];
            if (render(h, i) == Progress::Done) finish(i, true);
        }
    }
}

TweenManager::Progress TweenManager::renderSequence(std::uint32_t i) {
    Hot& h = hot(i);
    Cold& c = cold(i);
    const std::uint32_t gen = h.generation;
    const double pos = sinceDelay(h);
    if (pos < 0) return Progress::Running;
    if (!h.started) {
        h.started = true;
        if (c.onBegin) c.onBegin();
        if (!alive(i, gen)) return Progress::Gone;
    }
    const double length = c.cycleLength;
    const bool forever = h.loops < 0;
    // With nothing to play over time, the items run once at 0 and the sequence is done, even when
    // set to loop forever. The division below needs a length above 0.
    if (length <= 0) {
        if (!driveItems(i, 0)) return Progress::Gone;
        if (h.hasStep) c.onStep();
        return alive(h, gen) ? Progress::Done : Progress::Gone;
    }
    auto target = static_cast<std::int64_t>(std::floor(pos / length));
    // With length 2 and 3 loops, pos 7 gives target 3, which is clamped to the last cycle, 2, and
    // played to its full length.
    const bool ended = !forever && target >= h.loops;
    if (ended) target = h.loops - 1;
    while (c.cycle < target) {
        if (!driveItems(i, length)) return Progress::Gone;
        rewindItems(i);
        if (!alive(i, gen)) return Progress::Gone;
        // Whole cycles skipped over in a long stall are jumped, not replayed.
        c.cycle = std::max(c.cycle + 1, target - 1);
    }
    const double local = ended ? length : pos - static_cast<double>(target) * length;
    if (!driveItems(i, local)) return Progress::Gone;
    if (h.hasStep) c.onStep();
    if (!alive(h, gen)) return Progress::Gone;
    return ended ? Progress::Done : Progress::Running;
}

bool TweenManager::driveItems(std::uint32_t seq, double local) {
    const std::uint32_t seqGen = hot(seq).generation;
    // Items are fixed once the sequence has started, so indexing stays valid while callbacks run.
    std::vector<SequenceItem>& items = cold(seq).items;
    for (std::size_t k = 0; k < items.size(); ++k) {
        SequenceItem& item = items[k];
        // Items are kept in the order they were added, not by time, so a later one may be due when
        // this one isn't.
        if (item.done || local < item.at) continue;
        if (item.callback) {
            // Set before the call, so a callback that drives the sequence again, such as by
            // completing it, doesn't run itself a second time.
            item.done = true;
            item.callback();
            if (!alive(seq, seqGen)) return false;
            continue;
        }
        Hot* child = find(item.index, item.generation);
        if (!child) {
            item.done = true;
            continue;
        }
        if (targetLost(*child)) {
            finish(item.index, false);
            item.done = true;
            continue;
        }
        // Assigned rather than added to, so the item follows the sequence exactly; its own delay
        // is taken off in render().
        child->time = local - item.at;
        const Progress p = render(*child, item.index);
        if (!alive(seq, seqGen)) return false;
        if (p == Progress::Running) continue;
        item.done = true;
        const Cold& childCold = cold(item.index);
        // The item's completion callback is called here and not through finish(), which would end
        // the tween and leave nothing to rewind for the next cycle.
        if (p == Progress::Done && childCold.onDone) {
            childCold.onDone();
            if (!alive(seq, seqGen)) return false;
        }
    }
    return true;
}

void TweenManager::rewindItems(std::uint32_t seq) {
    // Backwards, so that of several tweens on one value the earliest one's start value stays.
    std::vector<SequenceItem>& items = cold(seq).items;
    for (std::size_t k = items.size(); k-- > 0;) {
        SequenceItem& item = items[k];
        item.done = false;
        if (item.callback) continue;
        Hot* child = find(item.index, item.generation);
        if (!child) continue;
        child->time = 0;
        // Writes the start value back. The started flag stays true, so later cycles reuse the
        // first start value and don't call onBegin again.
        if (child->started && !targetLost(*child)) apply(*child, item.index, 0, 0.0f);
    }
}

void TweenManager::completeNow(std::uint32_t i) {
    Busy busy(*this);
    Hot& h = hot(i);
    const std::uint32_t gen = h.generation;
    if (targetLost(h)) {
        finish(i, false);
        return;
    }
    // Plays the current cycle to its end, which also runs item callbacks that were not reached
    // yet; the remaining cycles are dropped.
    if (h.kind == Kind::Sequence) {
        if (!h.started) {
            h.started = true;
            const Cold& c = cold(i);
            if (c.onBegin) c.onBegin();
            if (!alive(i, gen)) return;
        }
        if (!driveItems(i, cold(i).cycleLength)) return;
    } else {
        if (!h.started && !begin(i)) return;
        // The end value of the last cycle; an endless tween ends its current cycle.
        std::int64_t cycle = h.loops - 1;
        if (h.loops < 0) {
            const double pos = std::max(0.0, h.time - h.delay);
            const double duration = cold(i).duration;
            // For a duration of 0.5, a delay of 0.2 and a time of 1.4, pos is 1.2 and the cycle is
            // 2.
            cycle = duration > 0 ? static_cast<std::int64_t>(std::floor(pos / duration)) : 0;
        }
        // This is the curve's end except on a mirrored cycle: with 2 back-and-forth loops, cycle 1
        // evaluates the curve at 0, its start side. The tween's onStep is not called on this path.
        apply(h, i, cycle, 1.0f);
        if (!alive(i, gen)) return;
    }
    finish(i, true);
}

// ---------------------------------------------------------------- kill

int TweenManager::kill(const Tracked& owner, bool jumpToEnd) {
    Busy busy(*this);
    const std::uint64_t bornBefore = serial_;  // tweens made by completion callbacks below are left alone
    int count = 0;
    for (std::uint32_t i = 0; i < used_; ++i) {
        const Hot& h = hot(i);
        if (h.state != State::Active || h.inSequence || h.born > bornBefore || !h.ownerLine) continue;
        const Cold& c = cold(i);
        const Tracked* t = c.owner.get();
        // Matches the owner itself or the object it belongs to, so passing a scene object also
        // ends its components' tweens, while passing a component ends only its own.
        if (!t || (t != &owner && c.ownerObject != &owner)) continue;
        ++count;
        if (jumpToEnd)
            completeNow(i);
        else
            finish(i, false);
    }
    return count;
}

int TweenManager::killAll(bool jumpToEnd) {
    Busy busy(*this);
    const std::uint64_t bornBefore = serial_;
    int count = 0;
    for (std::uint32_t i = 0; i < used_; ++i) {
        const Hot& h = hot(i);
        if (h.state != State::Active || h.inSequence || h.born > bornBefore) continue;
        ++count;
        if (jumpToEnd)
            completeNow(i);
        else
            finish(i, false);
    }
    return count;
}

int TweenManager::activeCount() const {
    int count = 0;
    for (std::size_t i = 0; i < used_; ++i) {
        const Hot& h = hot(i);
        // A sequence counts as one whatever it holds; delayed and paused tweens count too.
        if (h.state == State::Active && !h.inSequence) ++count;
    }
    return count;
}

}  // namespace engine
