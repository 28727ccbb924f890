#pragma once
// The planar physics of the running engine: installation, queries and the layer
// matrix. Trigger contacts are delivered in the physics phase of each frame: once
// per pair that began to overlap, first to the older collider's object, then to the
// other's, pairs in order of creation. A side is skipped when its own collider has
// been disabled or destroyed since the pair was found.
//
// Queries work in the xy plane: z of positions is ignored, and a hit point takes the
// z of the ray's origin. Every query takes a layer mask and sees triggers; results
// are deterministic.

#include <limits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Engine;

struct RaycastHit {
  Ref<Collider> collider;
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  float distance = 0.0f;
};

namespace Physics {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Gives `engine` its physics world (a grid over the settings' rectangle) and hooks
// its physics phase. Until then colliders are inert and queries find nothing.
void Install(Engine& engine, const planar::WorldSettings& settings = {});
bool IsInstalled();

// The nearest collider entered by the ray within maxDistance. A collider that
// contains the origin is not reported; a direction without x and y hits nothing.
bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
             uint32_t layerMask = Layers::kAllLayers);
// Every collider that overlaps the sphere, nearest centre first, then by creation.
std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask = Layers::kAllLayers);
// The same into a caller's list (which keeps its capacity); returns the count.
int OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                          uint32_t layerMask = Layers::kAllLayers);
// The same with, in `layers`, the layer each result is in for the physics (layers[i]
// for results[i]): one query over several layers gives each layer's part of it in
// the order a query of that layer alone would.
int OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                          std::vector<int>& layers, uint32_t layerMask);
bool CheckSphere(const Vector3& center, float radius, uint32_t layerMask = Layers::kAllLayers);

// Pairs of layers that ignore each other have no contacts (queries still see both).
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);

// Reads every collider's pose now instead of waiting for the next physics phase.
void SyncTransforms();

// A collider whose object a pass of the game moves itself, frame after frame (a
// snake's body segments): see DrivenMover (engine/physics/driven_mover.h). A handle
// made while the collider was out of the physics or while its object holds another
// collider, or kept after the collider left and came back, hands nothing over (its
// moves are ordinary ones, and the object is read as usual).
struct DrivenCollider {
  int32_t proxy = -1;
  uint32_t generation = 0;
};
DrivenCollider Drive(Collider& collider);

// The world itself, for tools and benchmarks; null until installed.
const planar::PhysicsWorld* world();

}  // namespace Physics
}  // namespace engine
