#pragma once

// A hook a pooled object's root component may implement, to reset itself when it is handed out again.
class IPoolObject {
  public:
    virtual ~IPoolObject() = default;
    // At every hand-out, before the object is switched on.
    virtual void OnObjectReuse() = 0;
    // For objects leaving the pool; the pool never calls it.
    virtual void OnDestroyObject() = 0;
};
