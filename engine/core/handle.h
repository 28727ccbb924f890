#pragma once
// Handles to scene objects and components. A handle keeps no object alive and reads
// as none once its object has been destroyed at the end of a frame; keep handles,
// never raw pointers, across frames.

#include "engine/core/slot_table.h"

namespace engine {

class GameObject;
class Component;

namespace detail {
// The running engine's tables of objects and components, which handles resolve in
// (none without an engine). Resolving is inline: a frame resolves thousands.
extern const SlotTable<GameObject>* g_objectIds;
extern const SlotTable<Component>* g_componentIds;
inline GameObject* ResolveObject(SlotId id) { return g_objectIds ? g_objectIds->Resolve(id) : nullptr; }
inline Component* ResolveComponent(SlotId id) { return g_componentIds ? g_componentIds->Resolve(id) : nullptr; }
inline void PrefetchComponent(SlotId id) {
  if (g_componentIds) g_componentIds->Prefetch(id);
}
// Whether some object or component of the current world has been destroyed and has
// not gone away yet (true without a world).
bool AnythingLeaving();
SlotId IdOf(const GameObject* object);
SlotId IdOf(const Component* component);
}  // namespace detail

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(const GameObject* object) : id_(detail::IdOf(object)) {}  // NOLINT: implicit by design

  GameObject* get() const { return detail::ResolveObject(id_); }
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void Reset() { id_ = {}; }
  SlotId id() const { return id_; }
  friend bool operator==(const ObjectRef&, const ObjectRef&) = default;

 private:
  SlotId id_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(const T* component) : id_(detail::IdOf(component)) {}  // NOLINT: implicit by design

  T* get() const { return static_cast<T*>(detail::ResolveComponent(id_)); }
  // Asks for what get() reads first, for a loop over many handles that resolves
  // this one a few steps later.
  void Prefetch() const { detail::PrefetchComponent(id_); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void Reset() { id_ = {}; }
  SlotId id() const { return id_; }
  friend bool operator==(const Ref&, const Ref&) = default;

 private:
  SlotId id_;
};

}  // namespace engine
