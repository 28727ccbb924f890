#include "content/effect_templates.h"

#include <cmath>

#include "arena/effect_burst.h"
#include "arena/fast_destroy.h"
#include "content/content_kit.h"

namespace content {
namespace {

using engine::Color;

// The table below fills these by position, so a new field belongs at the end, with a default.
struct Look {
  const char* sprite;
  Color color;
  float lifetime;
  int pieces;       // 1: a single ring or puff at the centre
  float reach;      // how far the pieces fly
  float startScale;
  float endScale;
  float spin = 0.0f;
  bool contracts = false;
};

engine::ObjectTemplate Effect(const Look& look) {
  // The look is copied into the function, since the table it comes from is gone once MakeEffects
  // returns.
  return {"Particle", [look](engine::GameObject& o) {
            auto& burst = o.AddComponent<arena::EffectBurst>();
            burst.lifetime = look.lifetime;
            burst.color = look.color;
            burst.contracts = look.contracts;
            for (int i = 0; i < look.pieces; ++i) {
              // Pieces are spread evenly over a full turn, in radians: four of them point at about
              // 0.4, 1.97, 3.54 and 5.11.
              float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(look.pieces) + 0.4f;
              auto& r = SpriteChild(o, "Piece", look.sprite, Order::kEffect, look.startScale, look.color);
              // A single piece stays at the centre whatever its reach, instead of flying off at
              // angle 0.4.
              engine::Vector2 direction = look.pieces == 1 ? engine::Vector2(0.0f)
                                                           : engine::Vector2(std::cos(angle), std::sin(angle)) * look.reach;
              burst.pieces.push_back({&r, direction, look.startScale, look.endScale, look.spin});
            }
            o.AddComponent<arena::FastDestroy>().delay = look.lifetime;
          }};
}

std::vector<engine::ObjectTemplate> MakeEffects() {
  const char* spark = "sprites/particles/particle_spark.png";
  const char* ring = "sprites/particles/particle_ring.png";
  const char* star = "sprites/particles/particle_star.png";
  const char* smoke = "sprites/particles/particle_smoke.png";
  // Each booster pickup's own effect (the catalog's `vfxId`), after effect 4.
  const char* frame = "sprites/particles/effect_unzoom.png";
  const char* magnet = "sprites/particles/effect_magnet.png";
  const char* plus = "sprites/particles/effect_plus.png";
  const char* chevrons = "sprites/particles/effect_speed.png";
  const char* hexagon = "sprites/particles/effect_shield.png";
  const Look looks[14] = {
      /* 0 grow, first */ {ring, Color::FromHex(0x9dffb0, 0.9f), 0.45f, 1, 0, 0.6f, 3.2f},
      /* 1 bot killed, first */ {ring, Color::FromHex(0xffb347), 0.6f, 1, 0, 0.8f, 5.0f},
      /* 2 player died */ {smoke, Color::FromHex(0xff5a5a, 0.9f), 0.9f, 8, 3.5f, 0.9f, 2.2f, 90.0f},
      /* 3 a bite */ {spark, Color::FromHex(0xfff7b0), 0.3f, 5, 0.9f, 0.35f, 0.1f},
      /* 4 booster pickup */ {star, Color::FromHex(0x7fd8ff), 0.6f, 6, 2.2f, 0.6f, 0.2f, 180.0f},
      /* 5 grow, second */ {star, Color::FromHex(0xd6ffe0), 0.55f, 4, 1.6f, 0.5f, 0.15f, 120.0f},
      /* 6 bot killed, second */ {spark, Color::FromHex(0xffd27f), 0.6f, 10, 3.0f, 0.6f, 0.15f},
      /* 7 match end */ {star, Color::FromHex(0xffe066), 1.2f, 12, 5.0f, 1.1f, 0.3f, 240.0f},
      /* 8 unzoom: the frame widens */ {frame, Color::FromHex(0x8fe3ff), 0.7f, 1, 0, 1.0f, 4.5f},
      /* 9 magnet: magnets drawn in */ {magnet, Color::FromHex(0xff6b81), 0.6f, 4, 3.0f, 1.3f, 0.6f, 0.0f, true},
      /* 10 score: pluses fly out */ {plus, Color::FromHex(0xffd43b), 0.7f, 5, 2.6f, 0.7f, 0.3f, 90.0f},
      /* 11 speed: a double chevron flares */ {chevrons, Color::FromHex(0xffa94d), 0.5f, 1, 0, 0.8f, 3.0f},
      /* 12 a bot arrives */ {ring, Color::FromHex(0xc8f0ff, 0.9f), 0.5f, 6, 2.5f, 0.3f, 0.9f, 0.0f, true},
      /* 13 shield: the cell swells */ {hexagon, Color::FromHex(0x9be7ff), 0.7f, 1, 0, 0.8f, 3.4f, 30.0f},
  };
  std::vector<engine::ObjectTemplate> effects;
  for (const Look& look : looks) effects.push_back(Effect(look));
  return effects;
}

}  // namespace

const std::vector<const engine::ObjectTemplate*>& EffectTemplates() {
  static const std::vector<engine::ObjectTemplate> effects = MakeEffects();
  // These point into the vector above, so it must be complete first and never change size.
  static const std::vector<const engine::ObjectTemplate*> pointers = [] {
    std::vector<const engine::ObjectTemplate*> p;
    for (const auto& t : effects) p.push_back(&t);
    return p;
  }();
  return pointers;
}

}  // namespace content
