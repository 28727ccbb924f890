/*
 * Reuses objects by keeping switched-off ones on one shelf per template. Take hands out a spare or
 * instantiates a new object, and Release puts it back. The Pooled component links the two: it
 * records the source template, the original scale and whether the object is on a shelf. Without a
 * pool, Take makes plain objects and Release destroys them.
 */
#include "arena/object_pool.h"

namespace arena {
namespace {

// Stops coroutines and delayed calls on the object and all its descendants, so none carries over
// into its next use.
void Silence(engine::GameObject& object) {
  for (const auto& component : object.components()) {
    component->StopAllCoroutines();
    component->CancelInvoke();
  }
  for (engine::Transform* child : object.transform().children()) Silence(child->gameObject());
}

}  // namespace

engine::Ref<ObjectPool> ObjectPool::instance;

void ObjectPool::Awake() {
  instance = this;
  shelves_.reserve(32);
  for (const Reserve& r : prewarm)
    if (r.source)
      for (int i = 0; i < r.count; ++i) MakeSpare(*r.source);
}

void ObjectPool::MakeSpare(const engine::ObjectTemplate& source) {
  engine::GameObject& made = engine::Instantiate(source, engine::Vector3(0.0f), engine::kIdentityRotation);
  made.SetActive(false);
  Silence(made);
  Pooled& pooled = made.AddComponent<Pooled>();
  pooled.source = &source;
  pooled.templateScale = made.transform().localScale();
  pooled.inPool = true;
  ShelfOf(&source).free.push_back(made.ref());
}

void ObjectPool::OnDestroy() {
  if (instance.get() == this) instance.Reset();
}

// Adding a shelf can move the others once the reserved 32 are used up, so don't keep the returned
// reference across a call for another template.
ObjectPool::Shelf& ObjectPool::ShelfOf(const engine::ObjectTemplate* source) {
  for (Shelf& shelf : shelves_)
    if (shelf.source == source) return shelf;
  shelves_.push_back({source, {}});
  shelves_.back().free.reserve(512);
  return shelves_.back();
}

engine::GameObject& ObjectPool::Take(const engine::ObjectTemplate& objectTemplate, const engine::Vector3& position,
                                     const engine::Quaternion& rotation, engine::Transform* parent) {
  ObjectPool* pool = instance.get();
  if (pool) {
    Shelf& shelf = pool->ShelfOf(&objectTemplate);
    while (!shelf.free.empty()) {
      engine::GameObject* object = shelf.free.back().get();
      shelf.free.pop_back();
      // Handles to destroyed objects are discarded here, having already been popped.
      if (!object || object->isPendingDestroy()) continue;
      Pooled* pooled = object->GetComponent<Pooled>();
      pooled->inPool = false;
      engine::Transform& t = object->transform();
      t.SetParent(parent, false);
      // Undoes any scaling from the previous use.
      t.SetLocalScale(pooled->templateScale);
      t.SetPosition(position);
      t.SetRotation(rotation);
      // Activated last, so code that runs on enabling sees the new parent, scale and position.
      object->SetActive(true);
      return *object;
    }
  }
  engine::GameObject& made = engine::Instantiate(objectTemplate, position, rotation, parent);
  // Marks the new object so that Release can shelve it later.
  if (pool) {
    Pooled& pooled = made.AddComponent<Pooled>();
    pooled.source = &objectTemplate;
    pooled.templateScale = made.transform().localScale();
  }
  return made;
}

void ObjectPool::Release(engine::GameObject& object) {
  Pooled* pooled = object.GetComponent<Pooled>();
  ObjectPool* pool = instance.get();
  if (!pooled || !pool) {
    engine::Destroy(object);
    return;
  }
  // A second release is ignored; otherwise the object would be shelved twice and handed to two
  // callers.
  if (pooled->inPool || object.isPendingDestroy()) return;
  pooled->inPool = true;
  object.SetActive(false);
  Silence(object);
  // Detached so that destroying the former parent does not take the spare with it.
  object.transform().SetParent(nullptr, true);
  pool->ShelfOf(pooled->source).free.push_back(object.ref());
}

size_t ObjectPool::freeCount() const {
  size_t count = 0;
  // Spares that were destroyed while on a shelf are not counted.
  for (const Shelf& shelf : shelves_)
    for (const engine::ObjectRef& ref : shelf.free) count += ref ? 1 : 0;
  return count;
}

}  // namespace arena
