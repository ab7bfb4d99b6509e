#include "engine/anim/TweenManager.hpp"

#include <algorithm>
#include <cmath>

#include <glm/ext/quaternion_exponential.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

namespace {
// Frame times add up with rounding errors; a tween this close to a boundary counts as past it.
constexpr double kTimeSlack = 1e-9;
}  // namespace

TweenManager::TweenManager(Engine& engine)
    : engine_(engine), lastGameTime_(engine.clock().time()), lastRealTime_(engine.clock().realTime()) {
    reserve(kChunk);
}

TweenManager::~TweenManager() = default;

void TweenManager::reserve(std::size_t count) {
    while (chunks_.size() * kChunk < count)
        chunks_.push_back(std::make_unique<Slot[]>(kChunk));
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
    Slot& s = at(i);
    // Scalars back to their defaults; the containers were emptied on release and keep their capacity.
    s.state = State::Active;
    s.kind = kind;
    s.axis = Axis::X;
    s.started = s.paused = s.realTime = s.hasTarget = s.hasFrom = false;
    s.easing = kind == Kind::Sequence ? Easing::Linear : Easing::OutQuad;
    s.easingAmount = kEasingDefaultAmount;
    s.loopMode = LoopMode::Restart;
    s.loops = 1;
    s.pathResolution = 10;
    s.duration = std::max(0.0f, duration);
    s.delay = 0;
    s.time = 0;
    s.born = ++serial_;
    s.parent = -1;
    s.fromValue = s.start = s.end = s.change = glm::vec4(0.0f);
    s.startRotation = s.deltaRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    s.targetObject = nullptr;
    s.cycleLength = 0;
    s.lastPlacedAt = 0;
    s.cycle = 0;
    return i;
}

TweenManager::Slot* TweenManager::find(std::uint32_t index, std::uint32_t generation) {
    if (index >= used_) return nullptr;
    Slot& s = at(index);
    return s.generation == generation && s.state == State::Active ? &s : nullptr;
}

const TweenManager::Slot* TweenManager::find(std::uint32_t index, std::uint32_t generation) const {
    if (index >= used_) return nullptr;
    const Slot& s = at(index);
    return s.generation == generation && s.state == State::Active ? &s : nullptr;
}

void TweenManager::finish(std::uint32_t i, bool runCompletion) {
    Slot& s = at(i);
    if (s.state != State::Active) return;
    Busy busy(*this);
    s.state = State::Dead;
    ++s.generation;  // every handle now reads as inactive
    if (s.kind == Kind::Sequence)
        for (const SequenceItem& item : s.items)
            if (!item.callback && find(item.index, item.generation)) finish(item.index, false);
    if (runCompletion && s.onDone) s.onDone();
    pendingRelease_.push_back(i);
}

void TweenManager::release(std::uint32_t i) {
    Slot& s = at(i);
    s.get = nullptr;
    s.set = nullptr;
    s.onBegin = nullptr;
    s.onStep = nullptr;
    s.onDone = nullptr;
    s.target.reset();
    s.animated.reset();
    s.pathPoints.clear();
    s.path.clear();
    s.items.clear();
    s.state = State::Free;
    freeList_.push_back(i);
}

void TweenManager::flushReleases() {
    for (std::size_t k = 0; k < pendingRelease_.size(); ++k)
        release(pendingRelease_[k]);
    pendingRelease_.clear();
}

// ---------------------------------------------------------------- building

TweenHandle TweenManager::rejectGeneric() {
    Log::error("Tween: a getter and a setter are both needed; no tween was made");
    return {};
}

TweenHandle TweenManager::addGeneric(std::function<glm::vec4()> get,
                                     std::function<void(const glm::vec4&)> set, const glm::vec4& end,
                                     float duration) {
    const std::uint32_t i = allocate(Kind::Generic, duration);
    Slot& s = at(i);
    s.get = std::move(get);
    s.set = std::move(set);
    s.end = end;
    return TweenHandle(*this, i, s.generation);
}

TweenHandle TweenManager::alpha(std::function<glm::vec4()> getColour,
                                std::function<void(const glm::vec4&)> setColour, float end, float duration) {
    if (!getColour || !setColour) return rejectGeneric();
    const std::uint32_t i = allocate(Kind::Alpha, duration);
    Slot& s = at(i);
    s.get = std::move(getColour);
    s.set = std::move(setColour);
    s.end = glm::vec4(end, 0.0f, 0.0f, 0.0f);
    return TweenHandle(*this, i, s.generation);
}

TweenHandle TweenManager::addTransform(Kind kind, Transform& transform, const glm::vec4& end,
                                       float duration) {
    const std::uint32_t i = allocate(kind, duration);
    Slot& s = at(i);
    SceneObject& object = transform.object();
    s.animated = Handle<SceneObject>(object);
    s.target = Handle<Tracked>(&object);
    s.targetObject = &object;
    s.hasTarget = true;
    s.end = end;
    return TweenHandle(*this, i, s.generation);
}

TweenHandle TweenManager::scale(Transform& transform, const glm::vec3& end, float duration) {
    return addTransform(Kind::Scale, transform, glm::vec4(end, 0.0f), duration);
}

TweenHandle TweenManager::moveLocal(Transform& transform, const glm::vec3& end, float duration) {
    return addTransform(Kind::LocalPosition, transform, glm::vec4(end, 0.0f), duration);
}

TweenHandle TweenManager::moveLocalAxis(Transform& transform, Axis axis, float end, float duration) {
    TweenHandle h = addTransform(Kind::LocalAxis, transform, glm::vec4(end, 0.0f, 0.0f, 0.0f), duration);
    at(h.index_).axis = axis;
    return h;
}

TweenHandle TweenManager::rotateLocal(Transform& transform, const glm::vec3& endDegrees, float duration,
                                      RotateMode mode) {
    return addTransform(mode == RotateMode::Shortest ? Kind::RotateShortest : Kind::RotateFullTurn, transform,
                        glm::vec4(endDegrees, 0.0f), duration);
}

TweenHandle TweenManager::pathLocal(Transform& transform, std::vector<glm::vec3> points, float duration,
                                    int resolution) {
    const glm::vec4 end =
        points.empty() ? glm::vec4(transform.localPosition(), 0.0f) : glm::vec4(points.back(), 0.0f);
    TweenHandle h = addTransform(Kind::Path, transform, end, duration);
    Slot& s = at(h.index_);
    s.pathPoints = std::move(points);
    s.pathResolution = std::max(1, resolution);
    return h;
}

SequenceHandle TweenManager::sequence() {
    const std::uint32_t i = allocate(Kind::Sequence, 0.0f);
    return SequenceHandle(*this, i, at(i).generation);
}

bool TweenManager::place(std::uint32_t seq, std::uint32_t seqGeneration, double at_,
                         const TweenHandle& tween) {
    Slot* q = find(seq, seqGeneration);
    if (!q) return false;
    if (q->started) {
        Log::warning("Sequence: it has started; nothing more can be added to it");
        return false;
    }
    Slot* c = tween.manager_ == this ? find(tween.index_, tween.generation_) : nullptr;
    if (!c) {
        Log::warning("Sequence: the tween to add is not an active tween of this engine");
        return false;
    }
    if (c->kind == Kind::Sequence || c->parent >= 0 || c->started) {
        Log::warning("Sequence: only a tween that has not started and is in no sequence can be added");
        return false;
    }
    if (c->loops < 0) {
        Log::warning("Sequence: an endless tween inside a sequence plays once");
        c->loops = 1;
    }
    c->parent = seq;
    c->time = 0;
    q->items.push_back(SequenceItem{at_, tween.index_, tween.generation_, {}, false});
    q->lastPlacedAt = at_;
    q->cycleLength = std::max(q->cycleLength, at_ + c->delay + c->duration * c->loops);
    return true;
}

// ---------------------------------------------------------------- running

void TweenManager::update() {
    Busy busy(*this);
    const std::uint64_t bornBefore = serial_;
    const GameClock& clock = engine_.clock();
    const double gameDelta = clock.time() - lastGameTime_;
    const double realDelta = clock.realTime() - lastRealTime_;
    lastGameTime_ = clock.time();
    lastRealTime_ = clock.realTime();

    // used_ may grow while callbacks run; tweens they make start counting next frame.
    for (std::uint32_t i = 0; i < used_; ++i) {
        Slot& s = at(i);
        if (s.state != State::Active || s.parent >= 0 || s.paused || s.born > bornBefore) continue;
        if (targetLost(s)) {
            finish(i, false);
            continue;
        }
        s.time += s.realTime ? realDelta : gameDelta;
        if (render(i) == Progress::Done) finish(i, true);
    }
}

bool TweenManager::begin(std::uint32_t i) {
    Slot& s = at(i);
    const std::uint32_t gen = s.generation;
    s.started = true;
    Transform* tr = nullptr;
    if (isTransformKind(s.kind)) {
        SceneObject* o = s.animated.get();
        if (!o) return false;  // destroyed at once by a callback (a scene unload): nothing to read
        tr = &o->transform();
    }
    switch (s.kind) {
        case Kind::Generic:
            s.start = s.hasFrom ? s.fromValue : s.get();
            break;
        case Kind::Alpha:
            s.start.x = s.hasFrom ? s.fromValue.x : s.get().w;
            break;
        case Kind::Scale:
            s.start = s.hasFrom ? s.fromValue : glm::vec4(tr->localScale(), 0.0f);
            break;
        case Kind::LocalPosition:
            s.start = s.hasFrom ? s.fromValue : glm::vec4(tr->localPosition(), 0.0f);
            break;
        case Kind::LocalAxis:
            s.start.x = s.hasFrom ? s.fromValue.x : tr->localPosition()[static_cast<int>(s.axis)];
            break;
        case Kind::RotateFullTurn:
            s.start = s.hasFrom ? s.fromValue : glm::vec4(tr->localEulerAngles(), 0.0f);
            break;
        case Kind::RotateShortest: {
            s.startRotation =
                s.hasFrom ? Transform::quatFromEuler(glm::vec3(s.fromValue)) : tr->localRotation();
            // end = delta * start; a delta with w >= 0 turns the short way, also when raised to a power.
            glm::quat delta = Transform::quatFromEuler(glm::vec3(s.end)) * glm::inverse(s.startRotation);
            if (delta.w < 0.0f) delta = -delta;
            s.deltaRotation = delta;
            break;
        }
        case Kind::Path: {
            const glm::vec3 first = s.hasFrom ? glm::vec3(s.fromValue) : tr->localPosition();
            s.path.build(first, s.pathPoints, s.pathResolution);
            s.start = glm::vec4(first, 0.0f);
            break;
        }
        case Kind::Sequence:
            break;
    }
    if (!alive(i, gen)) return false;  // the getter may have killed it
    s.change = s.end - s.start;
    if (s.onBegin) s.onBegin();
    return alive(i, gen);
}

void TweenManager::apply(Slot& s, std::int64_t cycle, float x) {
    // Back-and-forth cycles mirror the elapsed fraction on odd cycles: x' = 1 - x, same ease.
    const bool mirrored = s.loopMode == LoopMode::BackAndForth && cycle % 2 == 1;
    const float e = evaluateEasing(s.easing, mirrored ? 1.0f - x : x, s.easingAmount);
    // Additive cycles add the change once per completed cycle: start + change (cycle + e).
    const float k = s.loopMode == LoopMode::Additive ? static_cast<float>(cycle) : 0.0f;
    const glm::vec4 v = s.start + s.change * (k + e);
    Transform* tr = nullptr;
    if (isTransformKind(s.kind)) {
        SceneObject* o = s.animated.get();
        if (!o) return;
        tr = &o->transform();
    }
    switch (s.kind) {
        case Kind::Generic:
            s.set(v);
            break;
        case Kind::Alpha: {
            glm::vec4 colour = s.get();
            colour.w = v.x;
            s.set(colour);
            break;
        }
        case Kind::Scale:
            tr->setLocalScale(glm::vec3(v));
            break;
        case Kind::LocalPosition:
            tr->setLocalPosition(glm::vec3(v));
            break;
        case Kind::LocalAxis: {
            glm::vec3 p = tr->localPosition();
            p[static_cast<int>(s.axis)] = v.x;
            tr->setLocalPosition(p);
            break;
        }
        case Kind::RotateFullTurn:
            // Plain Euler interpolation, so angles beyond 360 make full turns.
            tr->setLocalEulerAngles(glm::vec3(v));
            break;
        case Kind::RotateShortest: {
            // slerp(base, delta * base, e) with base = delta^k * start.
            const glm::quat base =
                k > 0.0f ? glm::pow(s.deltaRotation, k) * s.startRotation : s.startRotation;
            tr->setLocalRotation(glm::slerp(base, s.deltaRotation * base, e));
            break;
        }
        case Kind::Path:
            tr->setLocalPosition(s.path.at(e) + glm::vec3(s.change) * k);
            break;
        case Kind::Sequence:
            break;
    }
}

TweenManager::Progress TweenManager::render(std::uint32_t i) {
    if (at(i).kind == Kind::Sequence) return renderSequence(i);
    Slot& s = at(i);
    const std::uint32_t gen = s.generation;
    const double pos = s.time - s.delay + kTimeSlack;
    if (pos < 0) return Progress::Running;
    if (!s.started && !begin(i)) return Progress::Gone;
    const bool forever = s.loops < 0;
    Progress result = Progress::Running;
    if (s.duration <= 0 || (!forever && pos >= s.duration * s.loops)) {
        apply(s, forever ? 0 : s.loops - 1, 1.0f);
        result = Progress::Done;
    } else {
        const auto cycle = static_cast<std::int64_t>(std::floor(pos / s.duration));
        apply(s, cycle, static_cast<float>((pos - static_cast<double>(cycle) * s.duration) / s.duration));
    }
    if (!alive(i, gen)) return Progress::Gone;
    if (s.onStep) s.onStep();
    return alive(i, gen) ? result : Progress::Gone;
}

TweenManager::Progress TweenManager::renderSequence(std::uint32_t i) {
    Slot& s = at(i);
    const std::uint32_t gen = s.generation;
    const double pos = s.time - s.delay + kTimeSlack;
    if (pos < 0) return Progress::Running;
    if (!s.started) {
        s.started = true;
        if (s.onBegin) s.onBegin();
        if (!alive(i, gen)) return Progress::Gone;
    }
    const double length = s.cycleLength;
    const bool forever = s.loops < 0;
    if (length <= 0) {
        if (!driveItems(i, 0)) return Progress::Gone;
        if (s.onStep) s.onStep();
        return alive(i, gen) ? Progress::Done : Progress::Gone;
    }
    auto target = static_cast<std::int64_t>(std::floor(pos / length));
    const bool ended = !forever && target >= s.loops;
    if (ended) target = s.loops - 1;
    while (s.cycle < target) {
        if (!driveItems(i, length)) return Progress::Gone;
        rewindItems(i);
        if (!alive(i, gen)) return Progress::Gone;
        // Whole cycles skipped over in a long stall are jumped, not replayed.
        s.cycle = std::max(s.cycle + 1, target - 1);
    }
    const double local = ended ? length : pos - static_cast<double>(target) * length;
    if (!driveItems(i, local)) return Progress::Gone;
    if (s.onStep) s.onStep();
    if (!alive(i, gen)) return Progress::Gone;
    return ended ? Progress::Done : Progress::Running;
}

bool TweenManager::driveItems(std::uint32_t seq, double local) {
    const std::uint32_t seqGen = at(seq).generation;
    // Items are fixed once the sequence has started, so indexing stays valid while callbacks run.
    for (std::size_t k = 0; k < at(seq).items.size(); ++k) {
        SequenceItem& item = at(seq).items[k];
        if (item.done || local < item.at) continue;
        if (item.callback) {
            item.done = true;
            item.callback();
            if (!alive(seq, seqGen)) return false;
            continue;
        }
        Slot* child = find(item.index, item.generation);
        if (!child) {
            item.done = true;
            continue;
        }
        if (targetLost(*child)) {
            finish(item.index, false);
            item.done = true;
            continue;
        }
        child->time = local - item.at;
        const Progress p = render(item.index);
        if (!alive(seq, seqGen)) return false;
        if (p == Progress::Running) continue;
        item.done = true;
        if (p == Progress::Done && child->onDone) {
            child->onDone();
            if (!alive(seq, seqGen)) return false;
        }
    }
    return true;
}

void TweenManager::rewindItems(std::uint32_t seq) {
    // Backwards, so that of several tweens on one value the earliest one's start value stays.
    auto& items = at(seq).items;
    for (std::size_t k = items.size(); k-- > 0;) {
        SequenceItem& item = items[k];
        item.done = false;
        if (item.callback) continue;
        Slot* child = find(item.index, item.generation);
        if (!child) continue;
        child->time = 0;
        if (child->started && !targetLost(*child)) apply(*child, 0, 0.0f);
    }
}

void TweenManager::completeNow(std::uint32_t i) {
    Busy busy(*this);
    Slot& s = at(i);
    const std::uint32_t gen = s.generation;
    if (targetLost(s)) {
        finish(i, false);
        return;
    }
    if (s.kind == Kind::Sequence) {
        if (!s.started) {
            s.started = true;
            if (s.onBegin) s.onBegin();
            if (!alive(i, gen)) return;
        }
        if (!driveItems(i, s.cycleLength)) return;
    } else {
        if (!s.started && !begin(i)) return;
        // The end value of the last cycle; an endless tween ends its current cycle.
        std::int64_t cycle = s.loops - 1;
        if (s.loops < 0) {
            const double pos = std::max(0.0, s.time - s.delay);
            cycle = s.duration > 0 ? static_cast<std::int64_t>(std::floor(pos / s.duration)) : 0;
        }
        apply(s, cycle, 1.0f);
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
        Slot& s = at(i);
        if (s.state != State::Active || s.parent >= 0 || s.born > bornBefore || !s.hasTarget) continue;
        const Tracked* t = s.target.get();
        if (!t || (t != &owner && s.targetObject != &owner)) continue;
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
        Slot& s = at(i);
        if (s.state != State::Active || s.parent >= 0 || s.born > bornBefore) continue;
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
        const Slot& s = at(i);
        if (s.state == State::Active && s.parent < 0) ++count;
    }
    return count;
}

}  // namespace engine
