#include "platform/scene/Object.h"

#include <cassert>

namespace rh {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// Slot 0 stays unused so that a zero id is "no object". The tables are never freed: objects
// held by other static state may still go away while the process exits.
std::vector<Slot>& Slots() {
  static auto* slots = new std::vector<Slot>(1);
  return *slots;
}
std::vector<uint32_t>& FreeList() {
  static auto* free = new std::vector<uint32_t>();
  return *free;
}

}  // namespace

Object::Object() {
  auto& slots = Slots();
  auto& free = FreeList();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[index].object = this;
  id_ = {index, slots[index].generation};
}

Object::~Object() { Invalidate(); }

void Object::Invalidate() {
  if (!id_.valid()) return;
  auto& slots = Slots();
  Slot& s = slots[id_.index];
  if (s.generation == id_.generation) {
    s.object = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    FreeList().push_back(id_.index);
  }
  id_.generation = 0;  // this object no longer resolves, even if the slot is reused
}

bool Object::IsAlive() const { return Find(id_) == this; }

Object* Object::Find(ObjectId id) {
  if (!id.valid()) return nullptr;
  auto& slots = Slots();
  if (id.index >= slots.size()) return nullptr;
  const Slot& s = slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace rh
