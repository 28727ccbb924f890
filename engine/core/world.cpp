#include "engine/core/world.h"

#include <algorithm>

namespace engine {

World::World() = default;

World::~World() { DestroyEverything(); }

// --- GameObject --------------------------------------------------------------

GameObject::GameObject(World& world, std::string name)
    : transform_(*this), world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::isPersistent() const {
  // The flag counts only on the root, so a whole hierarchy persists or goes together, and moving
  // an object under another root can change its answer.
  return const_cast<GameObject*>(this)->transform_.root().gameObject().persistent_;
}

void GameObject::Attach(std::unique_ptr<Component> component, bool hearsTriggers) {
  Component& c = *component;
  c.owner_ = this;
  c.transform_ = &transform_;
  transform_.Touch();  // whether it hears trigger contacts may have changed
  c.hearsTriggers_ = hearsTriggers;
  triggerListeners_ += hearsTriggers ? 1 : 0;
  c.ownerActive_ = activeInHierarchy_;
  components_.push_back(std::move(component));
  world_->Register(c);
  // While construction is open the hooks wait for EndConstruction; on a hidden object they wait
  // until RefreshActive shows it.
  if (activeInHierarchy_ && !world_->constructing()) world_->Awaken(c);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* parent = transform_.parent();
  // A root has no parent to hide it, so only its own flag decides.
  world_->RefreshActive(*this, parent ? parent->gameObject().activeInHierarchy_ : true);
}

void GameObject::OnParentChanged() {
  Transform* parent = transform_.parent();
  world_->RefreshActive(*this, parent ? parent->gameObject().activeInHierarchy_ : true);
}

void GameObject::SendTriggerEnter(Collider& other) {
  // Goes by index and rereads the size, since a hook may attach a component and make the vector
  // reallocate.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->awakened_ && !c->dead_) c->OnTriggerEnter(other);
  }
}

namespace detail {
SlotId IdOf(const GameObject* object) { return object ? object->id_ : SlotId{}; }
SlotId IdOf(const Component* component) { return component ? component->id_ : SlotId{}; }
}  // namespace detail

// --- Component ---------------------------------------------------------------

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy() && !dead_; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag has changed even when no hook runs here; Awaken and RefreshActive read it once the
  // object is shown.
  if (!awakened_ || !owner_->activeInHierarchy() || dead_) return;
  if (enabled) {
    OnEnable();
    owner_->world_->QueueStart(*this);
  } else {
    OnDisable();
  }
}

void Component::Update() {
  updates_ = false;
  owner_->world_->NoteStale();
  owner_->world_->NoteQuietClass(*this, false);
}

void Component::LateUpdate() {
  lateUpdates_ = false;
  owner_->world_->NoteStale();
  owner_->world_->NoteQuietClass(*this, true);
}

// --- World -------------------------------------------------------------------

GameObject& World::Create(std::string name, Transform* parent) {
  auto* object = new GameObject(*this, std::move(name));
  object->id_ = objectIds_.Insert(object);
  objects_.push_back(object);
  ++liveObjects_;
  // Goes through OnParentChanged, so an object created under a hidden parent becomes hidden before
  // it has any component.
  if (parent) object->transform_.SetParent(parent, false);
  return *object;
}

void World::Register(Component& component) {
  component.id_ = componentIds_.Insert(&component);
  component.sequence_ = nextSequence_++;
  LeaveOutQuiet(component);
  if (component.updates_) {
    component.listedForUpdate_ = true;
    updaters_.push_back(&component);
  }
  if (component.lateUpdates_) {
    component.listedForLateUpdate_ = true;
    lateUpdaters_.push_back(&component);
  }
}

void World::NoteQuietClass(const Component& component, bool late) {
  std::vector<const void*>& quiet = late ? quietLateUpdate_ : quietUpdate_;
  if (component.exactType_ && std::find(quiet.begin(), quiet.end(), component.exactType_) == quiet.end())
    quiet.push_back(component.exactType_);
}

void World::LeaveOutQuiet(Component& component) const {
  const void* type = component.exactType_;
  if (!type) return;
  if (component.updates_ && std::find(quietUpdate_.begin(), quietUpdate_.end(), type) != quietUpdate_.end())
    component.updates_ = false;
  if (component.lateUpdates_ &&
      std::find(quietLateUpdate_.begin(), quietLateUpdate_.end(), type) != quietLateUpdate_.end())
    component.lateUpdates_ = false;
}

namespace {
// Inserts a component into a pass's list at its place in creation order.
void InsertInOrder(std::vector<Component*>& list, Component* c, uint64_t (*sequenceOf)(const Component*)) {
  // With sequences 3, 7 and 9 listed, a component numbered 8 lands between 7 and 9.
  auto place = std::upper_bound(list.begin(), list.end(), c, [sequenceOf](const Component* a, const Component* b) {
    return sequenceOf(a) < sequenceOf(b);
  });
  list.insert(place, c);
}
}  // namespace

void World::Relist(Component& c) {
  LeaveOutQuiet(c);
  if (c.dead_ || ((c.listedForUpdate_ || !c.updates_) && (c.listedForLateUpdate_ || !c.lateUpdates_))) return;
  relisted_.push_back(&c);
  if (!inPass_) MergeRelisted();
}

void World::MergeRelisted() {
  if (relisted_.empty()) return;
  auto sequenceOf = [](const Component* c) { return c->sequence_; };
  for (Component* c : relisted_) {
    if (c->dead_) continue;
    // A component shown twice in one pass is queued twice; the listed flag keeps the second entry
    // from inserting it again.
    if (c->updates_ && !c->listedForUpdate_) {
      c->listedForUpdate_ = true;
      InsertInOrder(updaters_, c, sequenceOf);
    }
    if (c->lateUpdates_ && !c->listedForLateUpdate_) {
      c->listedForLateUpdate_ = true;
      InsertInOrder(lateUpdaters_, c, sequenceOf);
    }
  }
  relisted_.clear();
}

void World::Awaken(Component& c) {
  if (c.awakened_ || c.dead_) return;
  // Set before the hook, so anything Awake triggers cannot awaken the component a second time.
  c.awakened_ = true;
  c.Awake();
  // Awake may have disabled the component or hidden its object, so the state is read afresh.
  if (c.enabled_ && c.owner_->activeInHierarchy_ && !c.dead_) {
    c.OnEnable();
    QueueStart(c);
  }
}

void World::QueueStart(Component& c) {
  // Keeps one queue entry per waiting component and lets none queue again once started.
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  pendingStarts_.push_back(&c);
}

void World::BeginConstruction() {
  // Constructions nest, and only the outermost records where the new objects begin.
  if (constructionDepth_++ == 0) constructionStart_ = objects_.size();
}

void World::EndConstruction() {
  if (--constructionDepth_ > 0) return;
  // Hooks may create more objects (outside construction); those awaken themselves.
  size_t end = objects_.size();
  for (size_t i = constructionStart_; i < end; ++i) {
    GameObject* o = objects_[i];
    // Skips objects that an earlier hook in this loop has hidden or ended.
    if (!o || objectIds_.Resolve(o->id_) != o || !o->activeInHierarchy_) continue;
    for (size_t c = 0; c < o->components_.size(); ++c) Awaken(*o->components_[c]);
  }
}

void World::RefreshActive(GameObject& object, bool parentActive) {
  bool active = parentActive && object.activeSelf_;
  // An unchanged state ends the walk, since nothing below it can change either. Setting a child
  // active under a hidden parent stops here without any hook.
  if (active == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = active;
  for (auto& c : object.components_) {
    c->ownerActive_ = active;
    // A hidden object's components leave the passes at the next compaction, and
    // come back when it is shown.
    if (active) Relist(*c);
    else NoteStale();
  }
  // Children first learn their new state, then every component hears about it, so a
  // hook that looks at a child sees the child's current state.
  for (size_t i = 0; i < object.transform_.children_.size(); ++i)
    RefreshActive(object.transform_.children_[i]->gameObject(), active);
  // During construction only the flags change; EndConstruction later awakens what is active.
  if (constructing()) return;
  if (active) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
      Component& c = *object.components_[i];
      // A component first shown now gets Awake too; Awaken then calls OnEnable and queues its
      // start.
      if (!c.awakened_) {
        Awaken(c);
      } else if (c.enabled_ && !c.dead_) {
        c.OnEnable();
        QueueStart(c);
      }
    }
  } else {
    for (size_t i = 0; i < object.components_.size(); ++i) {
      Component& c = *object.components_[i];
      if (c.awakened_ && c.enabled_ && !c.dead_) c.OnDisable();
    }
  }
}

void World::DeactivateComponents(GameObject& object) {
  // Nothing below a hidden object is active, so the whole branch can be left out.
  if (!object.activeInHierarchy_) return;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.awakened_ && c.enabled_ && !c.dead_) c.OnDisable();
  }
  for (size_t i = 0; i < object.transform_.children_.size(); ++i)
    DeactivateComponents(object.transform_.children_[i]->gameObject());
}

void World::Destroy(GameObject& object) {
  if (object.pendingDestroy_) return;
  // Also keeps a second call from queueing the object twice. Until the flush it stays live and its
  // id still resolves.
  object.pendingDestroy_ = true;
  object.transform_.Touch();
  destroyQueue_.push_back(&object);
}

void World::Destroy(Component& component) {
  if (component.pendingDestroy_) return;
  component.pendingDestroy_ = true;
  component.owner_->componentsLeaving_ = true;
  component.owner_->transform_.Touch();
  componentDestroyQueue_.push_back(&component);
}

bool World::FlushDestroyed() {
  bool any = false;
  ++ending_;
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    any = true;
    std::vector<Component*> components;
    components.swap(componentDestroyQueue_);
    for (Component* c : components)
      if (!c->dead_) EndComponentNow(*c);
    std::vector<GameObject*> queue;
    queue.swap(destroyQueue_);
    for (GameObject* object : queue)
      if (objectIds_.Resolve(object->id_) == object) EndNow(*object);
  }
  --ending_;
  if (any) Compact(false);
  return any;
}

void World::EndComponentNow(Component& c) {
  // The components queued with it go in the same flush; one its hooks destroy sets this again.
  c.owner_->componentsLeaving_ = false;
  if (c.awakened_ && c.enabled_ && c.owner_->activeInHierarchy_) c.OnDisable();
  if (c.awakened_) c.OnDestroy();
  c.dead_ = true;
  c.owner_->triggerListeners_ -= c.hearsTriggers_ ? 1 : 0;
  c.owner_->transform_.Touch();
  componentIds_.Remove(c.id_);
  auto& list = c.owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) {
    // The pass lists may still point at the component, so it is kept instead of freed.
    componentGraveyard_.push_back(std::move(*it));
    list.erase(it);
  }
  NoteStale();
}

void World::CallOnDestroy(GameObject& object) {
  // Marks descendants as well, so a hook that destroys one of them queues nothing.
  object.pendingDestroy_ = true;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.awakened_ && !c.dead_) c.OnDestroy();
  }
  for (size_t i = 0; i < object.transform_.children_.size(); ++i)
    CallOnDestroy(object.transform_.children_[i]->gameObject());
}

void World::Unregister(GameObject& object) {
  for (Transform* child : object.transform_.children_) Unregister(child->gameObject());
  for (auto& c : object.components_) {
    c->dead_ = true;
    componentIds_.Remove(c->id_);
  }
  object.triggerListeners_ = 0;
  objectIds_.Remove(object.id_);
  --liveObjects_;
  graveyard_.push_back(&object);
}

void World::EndNow(GameObject& object) {
  // The order matters: every OnDisable in the branch comes before the first OnDestroy, and both
  // run while the parent link and the ids are still intact.
  DeactivateComponents(object);
  CallOnDestroy(object);
  object.transform_.DetachFromParent();
  Unregister(object);
  NoteStale();
}

void World::DestroyScene() {
  std::vector<GameObject*> roots;
  for (GameObject* object : objects_)
    if (object && !object->transform_.parent_ && !object->persistent_ && objectIds_.Resolve(object->id_))
      roots.push_back(object);
  ++ending_;
  for (GameObject* root : roots)
    if (objectIds_.Resolve(root->id_) == root) EndNow(*root);
  --ending_;
  // Anything the OnDestroy hooks queued goes too.
  FlushDestroyed();
  Compact(true);
}

void World::DestroyEverything() {
  for (GameObject* object : objects_)
    if (object) object->persistent_ = false;
  DestroyScene();
  ReleaseGraveyard();
}

void World::ReleaseGraveyard() {
  // The lists still point at what the last compaction left in them.
  if (staleEntries_ > 0) return;
  // These components point at owners that may be in the other graveyard, so they are freed before
  // the objects.
  componentGraveyard_.clear();
  for (GameObject* object : graveyard_) delete object;
  graveyard_.clear();
}

void World::Compact(bool always) {
  // Each compaction walks every list, so it waits until the stale entries are a fair
  // share of them: frames with a death or two then cost what those deaths cost,
  // however many objects the scene holds. Until then the lists skip stale entries,
  // whose memory the graveyard keeps.
  if (staleEntries_ == 0) return;
  // With 800 objects listed the limit is 256 + 800 / 8 = 356 stale entries; at 355 it still waits.
  if (!always && staleEntries_ < kCompactionSlack + objects_.size() / 8) return;
  staleEntries_ = 0;
  std::erase_if(objects_, [this](GameObject* o) { return objectIds_.Resolve(o->id_) != o; });
  std::erase_if(updaters_, [](Component* c) {
    if (!c->dead_ && c->updates_ && c->ownerActive_) return false;
    // Clearing the flag lets Relist put a hidden component back when it is shown.
    c->listedForUpdate_ = false;
    return true;
  });
  std::erase_if(lateUpdaters_, [](Component* c) {
    if (!c->dead_ && c->lateUpdates_ && c->ownerActive_) return false;
    c->listedForLateUpdate_ = false;
    return true;
  });
  std::erase_if(pendingStarts_, [](Component* c) { return c->dead_; });
}

void World::RunStarts() {
  // A start queued by another Start is appended and runs in this same call.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i];
    if (c->dead_ || c->started_) continue;
    // Cleared before the check below, or a component disabled now could never be queued again.
    c->startQueued_ = false;
    if (!c->isActiveAndEnabled()) continue;  // queued again when it is next enabled
    c->started_ = true;
    c->Start();
  }
  pendingStarts_.clear();
}

namespace {

// The components of a pass lie all over the heap, and each one's update starts by
// reading its first lines: ask for those of a component a few places ahead, so
// that a pass over many small updates does not wait on each in turn.
void PrefetchAhead(const std::vector<Component*>& list, size_t i) {
  constexpr size_t kAhead = 4;
  if (i + kAhead >= list.size()) return;
  const auto* soon = reinterpret_cast<const char*>(list[i + kAhead]);
  __builtin_prefetch(soon);
  __builtin_prefetch(soon + 64);
}

}  // namespace

void World::RunUpdates() {
  inPass_ = true;
  for (size_t i = 0; i < updaters_.size(); ++i) {
    PrefetchAhead(updaters_, i);
    Component* c = updaters_[i];
    if (c->started_ && c->updates_ && c->enabled_ && !c->dead_ && c->ownerActive_) c->Update();
  }
  inPass_ = false;
  MergeRelisted();
  Compact(false);
}

void World::RunLateUpdates() {
  inPass_ = true;
  for (size_t i = 0; i < lateUpdaters_.size(); ++i) {
    PrefetchAhead(lateUpdaters_, i);
    Component* c = lateUpdaters_[i];
    if (c->started_ && c->lateUpdates_ && c->enabled_ && !c->dead_ && c->ownerActive_) c->LateUpdate();
  }
  inPass_ = false;
  MergeRelisted();
  Compact(false);
}

void World::MarkPersistent(GameObject& object) { object.transform_.root().gameObject().persistent_ = true; }

GameObject* World::FindWithTag(std::string_view tag) const {
  for (GameObject* o : objects_)
    if (o && o->activeInHierarchy_ && o->tag_ == tag && objectIds_.Resolve(o->id_) == o) return o;
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (GameObject* o : objects_)
    if (o && o->activeInHierarchy_ && o->tag_ == tag && objectIds_.Resolve(o->id_) == o) found.push_back(o);
  return found;
}

GameObject* World::Find(std::string_view name) const {
  for (GameObject* o : objects_)
    if (o && o->activeInHierarchy_ && o->name_ == name && objectIds_.Resolve(o->id_) == o) return o;
  return nullptr;
}

}  // namespace engine
