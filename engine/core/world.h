#pragma once
// Owns every scene object and runs the component passes of a frame.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/slot_table.h"

namespace engine {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  GameObject& Create(std::string name, Transform* parent = nullptr);

  // Creation hooks wait while construction is open, so that a template or a scene
  // builder can set every field before any Awake runs.
  void BeginConstruction();
  // Once the outermost construction ends, every object created meanwhile that is
  // active gets its creation hooks, in creation order.
  void EndConstruction();

  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Ends the objects queued for destruction (and whatever their OnDestroy queues).
  // Returns whether anything went away.
  bool FlushDestroyed();
  // Ends every object that is not persistent, at once (a scene load).
  void DestroyScene();
  void DestroyEverything();
  // Frees the memory of objects ended by the flushes above, once no list of the
  // world points at them any more.
  void ReleaseGraveyard();

  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();

  void MarkPersistent(GameObject& object);

  // Whether some object or component has been destroyed and has not gone away yet.
  bool anythingLeaving() const { return ending_ > 0 || !destroyQueue_.empty() || !componentDestroyQueue_.empty(); }

  const SlotTable<GameObject>& objectIds() const { return objectIds_; }
  const SlotTable<Component>& componentIds() const { return componentIds_; }

  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  GameObject* Find(std::string_view name) const;
  // Every live object in creation order (entries may be null until the next compaction).
  const std::vector<GameObject*>& objects() const { return objects_; }
  size_t objectCount() const { return liveObjects_; }

 private:
  friend class GameObject;
  friend class Component;

  void Register(Component& component);
  void Awaken(Component& component);
  void QueueStart(Component& component);
  void RefreshActive(GameObject& object, bool parentActive);
  void DeactivateComponents(GameObject& object);
  void EndNow(GameObject& object);
  void EndComponentNow(Component& component);
  void CallOnDestroy(GameObject& object);
  void Unregister(GameObject& object);
  // Drops stale entries (ended objects and components, components without an
  // update) from the lists; unless `always`, only once there are enough of them.
  void Compact(bool always);
  void NoteStale() { ++staleEntries_; }
  // Puts a shown object's components back into the passes they left while it was hidden.
  void Relist(Component& component);
  // A component whose class has no Update (or LateUpdate) of its own finds out at its
  // first call. The class it was added as is remembered, so that its other
  // components, those made later and those shown again after hiding, stay out of
  // that pass from the start.
  void NoteQuietClass(const Component& component, bool late);
  void LeaveOutQuiet(Component& component) const;
  void MergeRelisted();
  static constexpr size_t kCompactionSlack = 256;
  bool constructing() const { return constructionDepth_ > 0; }

  SlotTable<GameObject> objectIds_;
  SlotTable<Component> componentIds_;
  std::vector<GameObject*> objects_;
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  std::vector<Component*> pendingStarts_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<GameObject*> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  size_t liveObjects_ = 0;
  int constructionDepth_ = 0;
  int ending_ = 0;  // objects are being ended outside the destruction queues
  size_t constructionStart_ = 0;
  size_t staleEntries_ = 0;  // since the last compaction
  uint64_t nextSequence_ = 1;
  bool inPass_ = false;  // an update pass is walking the lists
  std::vector<Component*> relisted_;  // shown during a pass, listed once it ends
  std::vector<const void*> quietUpdate_;      // classes without an Update (see NoteQuietClass)
  std::vector<const void*> quietLateUpdate_;  // classes without a LateUpdate
};

}  // namespace engine
