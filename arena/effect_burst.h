#pragma once
// The look of a short effect: its pieces fly out from the centre, grow and fade
// over the effect's lifetime (scaled time), starting afresh each time the object
// appears, so that a pooled effect plays again when reused.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "engine/render/color.h"
#include "engine/render/sprite_renderer.h"

namespace arena {

class EffectBurst : public engine::Component {
 public:
  struct Piece {
    engine::Ref<engine::SpriteRenderer> renderer;
    engine::Vector2 direction{0.0f};  // the flight, in units at the end of the lifetime
    float startScale = 0.3f;
    float endScale = 1.0f;
    float spin = 0.0f;  // degrees over the lifetime
  };

  // Template data.
  std::vector<Piece> pieces;
  float lifetime = 0.5f;
  engine::Color color = engine::Color::White();
  bool contracts = false;  // pieces come in from their flight towards the centre

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Pose(float t);
  double startedAt_ = 0.0;
};

}  // namespace arena
