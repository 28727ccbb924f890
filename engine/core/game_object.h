#pragma once
// A scene object: a name, a tag, a layer, an active flag, a transform and components.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object_memory.h"
#include "engine/core/tag.h"
#include "engine/core/transform.h"

namespace engine {

class World;

namespace detail {
// One address per component class: AddComponent records it, GetComponent compares it.
template <class T>
inline constexpr char kExactType = 0;

// The component as a T, or null; `type` is the class it was added as. Which classes
// are Ts never changes, so the answer is remembered per class: a look-up that finds
// nothing costs a few pointer comparisons instead of a failing dynamic_cast, and one
// that finds a component of a known class converts it as the compiler would.
template <class T>
T* As(Component* c, const void* type) {
  struct Answer {
    const void* type;
    bool is;
  };
  static Answer answers[32];
  static size_t known = 0;
  size_t i = 0;
  if (type) {
    while (i < known && answers[i].type != type) ++i;
    if (i < known) {
      if (!answers[i].is) return nullptr;
      // The class added is the object's own, so a T part found once is found in all.
      if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
    }
  }
  T* t = dynamic_cast<T*>(c);
  if (type && i == known && known < std::size(answers)) answers[known++] = {type, t != nullptr};
  return t;
}
}  // namespace detail

// Objects start on a cache line, and what the physics and the body passes read of
// an object each frame (the flags, the layer, the parent and the local pose) fills
// the first one exactly.
class alignas(64) GameObject {
 public:
  ENGINE_OBJECT_MEMORY
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) {
    tag_ = std::move(tag);
    tagId_ = Tag::Intern(tag_);
  }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  bool CompareTag(const Tag& tag) const { return tagId_ == tag.id(); }
  int layer() const { return layer_; }
  // Layers run from 0 to 31; a value beyond the range of 16 bits is kept as the
  // nearest one it has, which is no layer either.
  void SetLayer(int layer) {
    layer_ = static_cast<int16_t>(std::clamp<int>(layer, INT16_MIN, INT16_MAX));
    transform_.Touch();
  }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  SlotId id() const { return id_; }
  ObjectRef ref() const { return ObjectRef(this); }
  // True between Destroy and the end of the frame, when the object goes away.
  bool isPendingDestroy() const { return pendingDestroy_; }
  // Some component of this object has been destroyed and goes at the end of the frame.
  bool hasComponentsLeaving() const { return componentsLeaving_; }
  bool isPersistent() const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *component;
    result.exactType_ = &detail::kExactType<T>;
    Attach(std::move(component), detail::OverridesTriggerEnter<T>());
    return result;
  }

  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_final_v<T>) {
      // A final class has no subclasses to find: comparing the class each component
      // was added as is enough, and much cheaper than a failing dynamic_cast (the
      // UI's layout pass asks every element every frame).
      for (const auto& c : components_)
        if (c->exactType_ == &detail::kExactType<T> && !c->pendingDestroy_) return static_cast<T*>(c.get());
    } else {
      for (const auto& c : components_)
        if (T* t = detail::As<T>(c.get(), c->exactType_); t && !c->pendingDestroy_) return t;
    }
    return nullptr;
  }

  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children())
      if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }

  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (T* t = detail::As<T>(c.get(), c->exactType_)) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
  }

  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The last component that is a T and that `accept(T&)` takes, those being destroyed
  // included; null when none is.
  template <class T, class Accept>
  T* FindLastComponent(Accept&& accept) const {
    for (size_t i = components_.size(); i-- > 0;) {
      Component* c = components_[i].get();
      if (T* t = detail::As<T>(c, c->exactType_); t && accept(*t)) return t;
    }
    return nullptr;
  }
  // Calls visit(T&) for each component that is a T, those being destroyed included.
  template <class T, class Visit>
  void ForEachComponent(Visit&& visit) const {
    for (const auto& c : components_)
      if (T* t = detail::As<T>(c.get(), c->exactType_)) visit(*t);
  }

  // Delivers a trigger contact to every awakened component of this object.
  void SendTriggerEnter(Collider& other);
  // Whether a component of this object that has not gone away yet overrides
  // OnTriggerEnter (disabled ones count: they are told of contacts too).
  bool listensForTriggerContacts() const { return triggerListeners_ > 0; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend SlotId detail::IdOf(const GameObject*);
  GameObject(World& world, std::string name);
  ~GameObject();

  void Attach(std::unique_ptr<Component> component, bool hearsTriggers);
  void OnParentChanged();

  // What the physics reads of every object each frame comes first, close together.
  bool pendingDestroy_ = false;
  bool componentsLeaving_ = false;
  bool activeInHierarchy_ = true;
  int16_t layer_ = 0;
  uint16_t triggerListeners_ = 0;  // components counted by listensForTriggerContacts
  Transform transform_;
  bool activeSelf_ = true;
  bool persistent_ = false;
  uint32_t tagId_ = 0;  // tag_ interned
  World* world_;
  SlotId id_;
  std::vector<std::unique_ptr<Component>> components_;
  std::string name_;
  std::string tag_ = "Untagged";
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine
