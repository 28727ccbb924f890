#pragma once
// A booster pickup in the arena: hidden for its cooldown at a random place, then
// shown until the player takes it, which starts the booster for free.

#include "data/catalogs/booster_database.h"
#include "data/game_enums.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"

namespace arena {

class IngameBoosterController : public engine::Component {
 public:
  // Template data.
  engine::ObjectRef bodyParent;
  engine::Ref<engine::SpriteRenderer> minimapIcon;
  engine::Ref<engine::SpriteRenderer> icon;

  data::BoosterTypes boosterID = data::BoosterTypes::Unzoom;
  int vfxID = 0;
  engine::Ref<engine::SphereCollider> boosterCollider;
  float repositionCooldown = 0.0f;

  void Initialize(const data::BoosterData& boosterData, int reposCoolDown);
  // Hides the pickup and shows it elsewhere after its cooldown.
  void ApplyReposition();
  // Shown and touchable.
  bool isAvailable() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine RepositionCo();
  void Show(bool shown);
};

}  // namespace arena
