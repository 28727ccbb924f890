/*
 * Poses all pieces from a single progress value, computed afresh each frame from the start time,
 * so nothing accumulates between frames.
 */
#include "arena/effect_burst.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace arena {

void EffectBurst::OnEnable() {
  startedAt_ = engine::Time::time();
  // Posed at once, so that a reused effect does not show its former end pose.
  Pose(0.0f);
}

void EffectBurst::Update() {
  float t = lifetime > 0.0f ? static_cast<float>((engine::Time::time() - startedAt_) / lifetime) : 1.0f;
  Pose(engine::Mathf::Clamp01(t));
}

void EffectBurst::Pose(float t) {
  float out = 1.0f - (1.0f - t) * (1.0f - t);  // fast start, soft landing
  float reach = contracts ? 1.0f - out : out;
  // Halfway through, pieces have flown 0.75 of their way and keep 0.75 of their alpha.
  engine::Color shade = color.WithAlpha(color.a * (1.0f - t * t));
  for (const Piece& piece : pieces) {
    engine::SpriteRenderer* r = piece.renderer.get();
    if (!r) continue;
    engine::Transform& t2 = r->transform();
    t2.SetLocalPosition(engine::Vector3(piece.direction * reach, 0.0f));
    float s = engine::Mathf::LerpUnclamped(piece.startScale, piece.endScale, out);
    t2.SetLocalScale({s, s, 1.0f});
    if (piece.spin != 0.0f) t2.SetLocalRotation(engine::RotationZ(piece.spin * t));
    r->SetColor(shade);
  }
}

}  // namespace arena
