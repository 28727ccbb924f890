// The showcase snake of the menu.

#include "content/menu_kit.h"
#include "content/menu_scene_parts.h"
#include "engine/core/objects.h"
#include "engine/tween/transform_tweens.h"
#include "menus/demo_bodypart.h"
#include "menus/demo_snake.h"

namespace content::menu {
namespace {

using engine::GameObject;

// The snake's parts stand on edge (a quarter turn about x); the picture inside
// turns back to face the camera.
const engine::ObjectTemplate& DemoBodyTemplate() {
  // The follower component sits on the root and the sprite on a child, so the root's rotation can
  // change without being the picture's own. bodyShape links the two. The template is static
  // because the snake keeps its address.
  static const engine::ObjectTemplate part{"DemoBody", [](GameObject& o) {
                                             auto& follower = o.AddComponent<menus::DemoBodypart>();
                                             GameObject& picture = engine::CreateGameObject("Shape", &o.transform());
                                             picture.transform().SetLocalRotation(
                                                 engine::EulerToQuaternion({-90.0f, 0.0f, 0.0f}));
                                             follower.bodyShape =
                                                 &AddSprite(picture, "sprites/skins/skin_0_body.png", Order::kBody);
                                           }};
  return part;
}

}  // namespace

void BuildShowcaseSnake(menus::MenuManager& manager) {
  GameObject& places = engine::CreateGameObject("DemoSnakePlaces");
  GameObject& onPage = engine::CreateGameObject("MenuDemoSnakePosition", &places.transform());
  onPage.transform().SetPosition({5.6f, 0.55f, 0.0f});
  GameObject& besideSkins = engine::CreateGameObject("SkinPanelDemoSnakePosition", &places.transform());
  besideSkins.transform().SetPosition(kBesideSkinShop);
  manager.menuDemoSnakePosition = &onPage;
  manager.skinPanelDemoSnakePosition = &besideSkins;
  manager.demoSnake = &BuildDemoSnake(onPage.transform().position());
}

menus::DemoSnake& BuildDemoSnake(engine::Vector3 at) {
  GameObject& object = engine::CreateGameObject("DemoSnake");
  object.transform().SetPosition(at);
  auto& snake = object.AddComponent<menus::DemoSnake>();
  GameObject& head = engine::CreateGameObject("Head", &object.transform());
  snake.headShape = &AddSprite(head, "sprites/skins/skin_0_head.png", Order::kHead);
  snake.headPart = &head;
  snake.bodyPart = &DemoBodyTemplate();
  snake.bodyPartsHolder = &engine::CreateGameObject("BodyParts", &object.transform());

  // The head sways gently so that the body's soft follow shows.
  head.transform().SetLocalPosition({0.0f, -0.45f, 0.0f});
  engine::Tweens::MoveLocal(head.transform(), {0.0f, 0.45f, 0.0f}, 1.3f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
  return snake;
}

}  // namespace content::menu
