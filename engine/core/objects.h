#pragma once
// Creating, finding and destroying scene objects in the running engine.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

// An object template: a name and a function that adds the components and children
// and sets their fields. Creation hooks run once the whole template is built.
struct ObjectTemplate {
  std::string name;
  std::function<void(GameObject&)> build;
};

GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);

// Under `parent` with the template's local placement.
GameObject& Instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr);
// At a world position and rotation, under `parent` when given.
GameObject& Instantiate(const ObjectTemplate& objectTemplate, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Destruction happens at the end of the frame; handles read as none from then on.
void Destroy(GameObject& object);
void Destroy(GameObject& object, float delay);
void Destroy(Component& component);
// Keeps the object (its whole hierarchy) alive across scene loads.
void DontDestroyOnLoad(GameObject& object);

GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
GameObject* FindObject(std::string_view name);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (GameObject* o : Engine::Current().world().objects()) {
    if (!o || !detail::ResolveObject(o->id())) continue;
    if (!includeInactive && !o->activeInHierarchy()) continue;
    if (T* found = o->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> found;
  for (GameObject* o : Engine::Current().world().objects()) {
    if (!o || !detail::ResolveObject(o->id())) continue;
    if (!includeInactive && !o->activeInHierarchy()) continue;
    for (const auto& c : o->components())
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
  }
  return found;
}

}  // namespace engine
