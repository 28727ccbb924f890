/*
 * Turns an effect id into an object taken from the pool, placed, scaled and, on request, attached
 * to a parent. The static Create goes through the registered instance, which is set in Awake and
 * cleared on destruction only if it is still this one.
 */
#include "arena/fb_particle_manager.h"

#include <string>

#include "arena/object_pool.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace arena {

engine::Ref<FBParticleManager> FBParticleManager::instance;

void FBParticleManager::Awake() { instance = this; }

void FBParticleManager::OnDestroy() {
  if (instance.get() == this) instance.Reset();
}

void FBParticleManager::CreateParticle(int pID, const engine::Vector3& pos, bool makeParent,
                                       engine::GameObject* parent, float rotX, float rotY, float rotZ, float scale) {
  int count = static_cast<int>(availableParticles.size());
  if (pID == -1) pID = engine::Random::Range(0, count);
  // Tested before the cast to size_t, which would turn a negative id into a huge index. A null
  // template in the list is rejected like an unknown id, and an empty list rejects a random pick
  // too.
  if (pID < 0 || pID >= count || !availableParticles[static_cast<size_t>(pID)]) {
    engine::Log::Error("Particle id " + std::to_string(pID) + " is not in the effect list of " +
                       std::to_string(count));
    return;
  }
  engine::GameObject& effect = ObjectPool::Take(*availableParticles[static_cast<size_t>(pID)], pos,
                                                engine::Euler(rotX, rotY, rotZ));
  effect.SetName("Particle");
  engine::Transform& t = effect.transform();
  t.SetLocalScale(t.localScale() * scale);
  if (makeParent && parent) t.SetParent(&parent->transform(), true);
}

void FBParticleManager::Create(int pID, const engine::Vector3& pos) {
  if (FBParticleManager* manager = instance.get()) manager->CreateParticle(pID, pos);
}

}  // namespace arena
