#pragma once
// The base of every behaviour attached to a scene object.
//
// Hooks run on the main loop: Awake when the component first becomes part of an
// active object (synchronously inside AddComponent or Instantiate), OnEnable and
// OnDisable whenever it starts or stops being active and enabled, Start once before
// its first Update, Update every frame, LateUpdate after every frame's updates,
// OnDestroy at the end of the frame it was destroyed in, OnTriggerEnter when one of
// its object's colliders starts touching another. A component whose class does not
// override OnTriggerEnter does not listen for contacts, and the physics spends
// nothing on contacts between objects with no listening component.

#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/core/handle.h"
#include "engine/core/object_memory.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

// Components start on a cache line, like objects.
class alignas(64) Component {
 public:
  ENGINE_OBJECT_MEMORY
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return *transform_; }
  SlotId id() const { return id_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // True between Destroy and the end of the frame, when the component goes away.
  bool isPendingDestroy() const { return pendingDestroy_; }

  template <class T>
  T* GetComponent() const;

  // Delayed and repeating calls, named so that they can be cancelled and queried.
  // They count scaled time and keep running while the object is hidden; they end
  // with the component.
  void Invoke(std::string_view method, float delay, std::function<void()> call);
  void InvokeRepeating(std::string_view method, float delay, float period, std::function<void()> call);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;

  // Routines run synchronously up to their first wait, keep running while the object
  // is hidden, and end when the component is destroyed or they are stopped.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  virtual void OnTriggerEnter(Collider& /*other*/) {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions of Update and LateUpdate remove the component from their pass,
  // so components that do not override them cost nothing per frame.
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  friend SlotId detail::IdOf(const Component*);

  // Small, so that a derived class's first fields share the first cache line with
  // the owner and the transform.
  GameObject* owner_ = nullptr;
  Transform* transform_ = nullptr;  // the owner's, kept here so that reaching it costs no call
  SlotId id_;
  const void* exactType_ = nullptr;  // names the class it was added as (see GameObject::GetComponent)
  uint64_t sequence_ = 0;            // creation order, which the passes keep
  bool enabled_ : 1 = true;
  bool awakened_ : 1 = false;
  bool started_ : 1 = false;
  bool startQueued_ : 1 = false;
  bool pendingDestroy_ : 1 = false;
  bool dead_ : 1 = false;
  bool ownerActive_ : 1 = false;  // a copy of the object's activeInHierarchy, kept hot for the passes
  bool updates_ : 1 = true;       // until its class turns out to have no Update
  bool lateUpdates_ : 1 = true;
  bool listedForUpdate_ : 1 = false;  // in the world's update list (left out while its object is hidden)
  bool listedForLateUpdate_ : 1 = false;
  bool hearsTriggers_ : 1 = false;  // its class overrides OnTriggerEnter
  bool invoked_ : 1 = false;  // it has scheduled a delayed or repeating call since its last CancelInvoke()
};

namespace detail {

// Whether T, or a class between Component and T, declares its own OnTriggerEnter.
// The address of an inherited member has the type of a member of the class that
// declared it, so it names Component exactly when no class overrode the hook. A
// declaration out of reach from here or an overload set counts as an override.
template <class T>
constexpr bool OverridesTriggerEnter() {
  if constexpr (requires { &T::OnTriggerEnter; })
    return !std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>;
  else
    return true;
}

}  // namespace detail

}  // namespace engine
