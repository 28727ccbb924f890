/*
 * Describes two scene objects as functions that fill a given object. Each template is made on the
 * first call and lives to the end of the program, so callers may keep the reference.
 */
#include "content/food_templates.h"

#include "arena/collision_checker.h"
#include "arena/effect_burst.h"
#include "arena/food_controller.h"
#include "content/content_kit.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"

namespace content {

const engine::ObjectTemplate& FoodTemplate() {
  static const engine::ObjectTemplate t{"Food", [](engine::GameObject& o) {
    o.SetTag("Food");
    o.SetLayer(engine::Layers::kFood);
    auto& collider = o.AddComponent<engine::SphereCollider>();
    collider.SetRadius(0.35f);
    collider.SetTrigger(true);
    auto& food = o.AddComponent<arena::FoodController>();
    // Body carries only the picture: its scale of 1.5 leaves the collider on the root at radius
    // 0.35. The trail hangs on the root as well, so changes to Body do not reach it.
    engine::GameObject& body = engine::CreateGameObject("Body", &o.transform());
    body.transform().SetLocalScale({1.5f, 1.5f, 1.0f});
    food.bodyParent = &body;
    food.shape = &SpriteChild(body, "Shape", "sprites/food/food_0.png", Order::kFood).gameObject();
    // A glow that shows only while the food flies.
    food.trail = &SpriteChild(o, "Trail", "sprites/particles/particle_dot.png", Order::kFoodTrail, 1.6f,
                              engine::Color::FromHex(0xfff6c8, 0.0f))
                      .gameObject();
  }};
  return t;
}

const engine::ObjectTemplate& SpawnLocationTemplate() {
  static const engine::ObjectTemplate t{"SpawnLocation",
                                        [](engine::GameObject& o) { o.AddComponent<arena::CollisionChecker>(); }};
  return t;
}

}  // namespace content
