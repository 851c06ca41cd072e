#pragma once
// Base of everything the scene owns (game objects and components), with generation handles.
//
// Every Object gets a slot in a process-wide table. A Ref<T> holds (slot, generation) and
// resolves to nullptr once the object has been destroyed: destruction invalidates the slot at
// once, while the memory itself is released at the end of the frame.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/Assert.h"

namespace rh {

struct ObjectId {
  uint32_t index = 0;       // 0 is never a live slot
  uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
  bool valid() const { return index != 0; }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }
  // False from the moment Destroy() was called on it (or on an ancestor).
  bool IsAlive() const;

  // Looks up a live object by id; nullptr when gone.
  static Object* Find(ObjectId id);

 protected:
  // Invalidates every handle to this object; called by destruction.
  void Invalidate();

 private:
  friend struct ObjectAccess;
  ObjectId id_;
};

// A handle that knows when its object is gone. Cheap to copy; never dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : id_(p ? static_cast<const Object*>(p)->id() : ObjectId{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : id_(other.id()) {}

  T* get() const {
    Object* o = Object::Find(id_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  // Only for a reference that must be there (a required field, an object known to live).
  T* operator->() const { return Required(); }
  T& operator*() const { return *Required(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(const T* p) const { return get() == p; }
  ObjectId id() const { return id_; }
  void reset() { id_ = {}; }

 private:
  T* Required() const {
    T* p = get();
    RH_ASSERT(p, "a reference that must be set is empty or its object is gone");
    return p;
  }
  ObjectId id_;
};

}  // namespace rh
