#include "engine/physics/physics.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_system.h"

namespace engine::Physics {
namespace {

using detail::PhysicsSystem;

bool ValidSphere(const Vector3& center, float radius, const char* query) {
  if (IsFinite(center) && std::isfinite(radius) && radius >= 0.0f) return true;
  Log::Error(std::string(query) + " needs a finite centre and a finite radius of at least 0");
  return false;
}

bool ValidLayerPair(int a, int b) {
  if (Layers::IsValid(a) && Layers::IsValid(b)) return true;
  Log::Error("Layer collision settings need two layers from 0 to 31");
  return false;
}

}  // namespace

// Replaces the current system, which destroys an earlier one. The hooks capture nothing and look
// the system up when they run, so they never hold a stale pointer. Colliders enabled before this
// call are not picked up by it.
void Install(Engine& engine, const planar::WorldSettings& settings) {
  PhysicsSystem::SetCurrent(std::make_unique<PhysicsSystem>(settings));
  engine.AddPhaseHook(FramePhase::Physics, [] {
    if (PhysicsSystem* system = PhysicsSystem::Current()) system->RunPhase();
  });
  engine.AddShutdownHook([] { PhysicsSystem::SetCurrent(nullptr); });
}

bool IsInstalled() { return PhysicsSystem::Current() != nullptr; }

const planar::PhysicsWorld* world() {
  PhysicsSystem* system = PhysicsSystem::Current();
  return system ? &system->world() : nullptr;
}

bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
  // An infinite distance is allowed, being the default, so only NaN and negative values are
  // refused.
  if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance) || maxDistance < 0.0f) {
    Log::Error("Raycast needs a finite origin and direction and a distance of at least 0");
    return false;
  }
  PhysicsSystem* system = PhysicsSystem::Current();
  Vector2 flat(direction.x, direction.y);
  float length = glm::length(flat);
  // The negated comparison also refuses a NaN length. Dividing by the planar length makes
  // distances count in the plane: direction (3, 4, 12) has length 5 there and becomes (0.6, 0.8).
  if (!system || !(length > 1e-5f)) return false;
  planar::RayHit found;
  if (!system->world().Raycast({origin.x, origin.y}, flat / length, maxDistance, layerMask, found,
                               system->LiveFilter()))
    return false;
  hit.collider = system->ColliderOf(found.proxy);
  hit.point = Vector3(found.point, origin.z);
  hit.normal = Vector3(found.normal, 0.0f);
  hit.distance = found.distance;
  return true;
}

namespace {
// The proxies that overlap the sphere, nearest centre first, in the system's scratch
// list; null when there is nothing to ask.
const std::vector<int32_t>* OverlappingProxies(PhysicsSystem* system, const Vector3& center, float radius,
                                               uint32_t layerMask) {
  if (!ValidSphere(center, radius, "OverlapSphere") || !system) return nullptr;
  std::vector<int32_t>& proxies = system->queryScratch();
  system->world().OverlapCircle({center.x, center.y}, radius, layerMask, proxies, system->LiveFilter());
  return &proxies;
}
}  // namespace

int OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results, uint32_t layerMask) {
  results.clear();
  PhysicsSystem* system = PhysicsSystem::Current();
  const std::vector<int32_t>* proxies = OverlappingProxies(system, center, radius, layerMask);
  if (!proxies) return 0;
  for (int32_t proxy : *proxies) results.push_back(system->ColliderOf(proxy));
  return static_cast<int>(results.size());
}

int OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                          std::vector<int>& layers, uint32_t layerMask) {
  results.clear();
  layers.clear();
  PhysicsSystem* system = PhysicsSystem::Current();
  const std::vector<int32_t>* proxies = OverlappingProxies(system, center, radius, layerMask);
  if (!proxies) return 0;
  for (int32_t proxy : *proxies) {
    results.push_back(system->ColliderOf(proxy));
    layers.push_back(system->world().layer(proxy));
  }
  return static_cast<int>(results.size());
}

std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask) {
  std::vector<Collider*> results;
  OverlapSphereNonAlloc(center, radius, results, layerMask);
  return results;
}

bool CheckSphere(const Vector3& center, float radius, uint32_t layerMask) {
  PhysicsSystem* system = PhysicsSystem::Current();
  if (!ValidSphere(center, radius, "CheckSphere") || !system) return false;
  return system->world().CheckCircle({center.x, center.y}, radius, layerMask, system->LiveFilter());
}

void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  PhysicsSystem* system = PhysicsSystem::Current();
  if (!ValidLayerPair(layerA, layerB) || !system) return;
  system->world().SetLayersMeet(layerA, layerB, !ignore);
}

bool GetIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsSystem* system = PhysicsSystem::Current();
  // An invalid pair or a missing system reads as "not ignored".
  if (!ValidLayerPair(layerA, layerB) || !system) return false;
  return !system->world().LayersMeet(layerA, layerB);
}

void SyncTransforms() {
  // Poses only: no contact step runs here, so trigger contacts still wait for the physics phase.
  if (PhysicsSystem* system = PhysicsSystem::Current()) system->Sync();
}

DrivenCollider Drive(Collider& collider) {
  PhysicsSystem* system = PhysicsSystem::Current();
  return system ? system->Drive(collider) : DrivenCollider{};
}

}  // namespace engine::Physics
