#pragma once

#include <memory>

namespace engine {

// Shared between an engine object and the handles that point at it; cleared when the object dies.
struct Lifeline {
    void* target = nullptr;
};

// Base of everything a handle can point at (scene objects, components).
class Tracked {
  public:
    Tracked() : lifeline_(std::make_shared<Lifeline>(Lifeline{this})) {}
    virtual ~Tracked() { lifeline_->target = nullptr; }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }
    // Handles read as empty from now on; the engine calls it as destruction begins.
    void expire() { lifeline_->target = nullptr; }
    bool expired() const { return lifeline_->target == nullptr; }

  private:
    std::shared_ptr<Lifeline> lifeline_;
};

// A checked reference: reads as empty once its target has been destroyed, instead of dangling.
template <typename T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target) {
            line_ = static_cast<const Tracked*>(target)->lifeline();
            ptr_ = target;
        }
    }
    Handle(T& target) : Handle(&target) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const { return line_ && line_->target ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        line_.reset();
        ptr_ = nullptr;
    }

  private:
    std::shared_ptr<Lifeline> line_;
    T* ptr_ = nullptr;
};

}  // namespace engine
