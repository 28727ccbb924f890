#pragma once
// Reuse of the arena's short-lived objects (body segments, ghost food, effects), so
// that growing, eating and effects allocate nothing once the match is warm.
//
// A taken object is a pooled copy of its template made active again, or a new copy
// when none is free. Releasing hides it, stops its routines and delayed calls and
// keeps it for the next Take of the same template. Free copies wait at the root of
// the scene, so a scene load ends them with everything else. Without a pool in the
// scene, Take instantiates and Release destroys.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/objects.h"

namespace arena {

// Marks an object as a copy of a pooled template.
class Pooled : public engine::Component {
 public:
  const engine::ObjectTemplate* source = nullptr;
  engine::Vector3 templateScale{1.0f};
  bool inPool = false;
};

class ObjectPool : public engine::Component {
 public:
  static engine::Ref<ObjectPool> instance;

  // Scene data: copies made hidden when the scene loads, so that growth and effects
  // find them ready instead of creating objects mid-match.
  struct Reserve {
    const engine::ObjectTemplate* source;
    int count;
  };
  std::vector<Reserve> prewarm;

  // A copy of `objectTemplate` at `position` and `rotation` under `parent`, with the
  // template's scale; its Awake and OnEnable have run when it returns (OnEnable
  // again for a reused copy). The template must outlive the scene.
  static engine::GameObject& Take(const engine::ObjectTemplate& objectTemplate, const engine::Vector3& position,
                                  const engine::Quaternion& rotation, engine::Transform* parent = nullptr);

  // Hides `object` for reuse; an object that did not come from a pool is destroyed.
  // Releasing an object that is already in the pool does nothing.
  static void Release(engine::GameObject& object);

  // Copies waiting for reuse, over all templates.
  size_t freeCount() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Shelf {
    const engine::ObjectTemplate* source;
    std::vector<engine::ObjectRef> free;
  };
  Shelf& ShelfOf(const engine::ObjectTemplate* source);
  // A hidden copy, ready on its shelf.
  void MakeSpare(const engine::ObjectTemplate& source);

  std::vector<Shelf> shelves_;
};

}  // namespace arena
