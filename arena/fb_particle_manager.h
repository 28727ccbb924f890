#pragma once
// Creates the arena's short visual effects by id. The id indexes the scene's list
// of effect templates; each effect removes itself (FastDestroy).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/objects.h"

namespace arena {

// The effect ids the arena uses.
namespace ParticleId {
inline constexpr int kGrowFirst = 0;
inline constexpr int kBotKilledFirst = 1;
inline constexpr int kPlayerDied = 2;
inline constexpr int kPlayerAte = 3;
inline constexpr int kBoosterPickup = 4;
inline constexpr int kGrowSecond = 5;
inline constexpr int kBotKilledSecond = 6;
inline constexpr int kMatchEnd = 7;
inline constexpr int kBotSpawned = 12;
}  // namespace ParticleId

class FBParticleManager : public engine::Component {
 public:
  static engine::Ref<FBParticleManager> instance;

  // Scene data: the effects by id. The templates must outlive the scene.
  std::vector<const engine::ObjectTemplate*> availableParticles;

  // -1 picks a random effect; an id outside the list logs an error and creates nothing.
  void CreateParticle(int pID, const engine::Vector3& pos, bool makeParent = false,
                      engine::GameObject* parent = nullptr, float rotX = 0, float rotY = 0, float rotZ = 0,
                      float scale = 1);

  // The arena's usual call: at `pos`, no parent, no rotation, scale 1; nothing
  // happens when the scene has no factory.
  static void Create(int pID, const engine::Vector3& pos);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace arena
