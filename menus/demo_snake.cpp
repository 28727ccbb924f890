/*
 * The saved skin is read at start, the head is dressed in it, and a coroutine then appends the
 * body one part per frame. Each new part is placed behind the last one and follows it, so
 * lastBodypart and totalBodyParts link one step to the next. Previewing repaints the head and the
 * parts that exist by then, without touching skinID.
 */
#include "menus/demo_snake.h"

#include <string>

#include "data/save_system.h"
#include "data/skin_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/math/math.h"
#include "engine/render/sprite_library.h"
#include "menus/demo_bodypart.h"

namespace menus {
namespace {

void ShowSkin(const engine::Ref<engine::SpriteRenderer>& shape, bool head, int skinID) {
  const data::SkinManager* skins = data::SkinManager::Instance();
  if (!shape || !skins) return;
  shape->SetSprite(engine::Sprites::Load(head ? skins->GetHeadSkin(skinID) : skins->GetBodySkin(skinID)));
}

}  // namespace

void DemoSnake::Start() {
  // Read before the snake is created, because the head and each new part are dressed from skinID.
  skinID = data::SaveSystem::Instance().gameData().GetGameDatabase().skinId;
  CreateDemoSnake(kBodyParts);
}

void DemoSnake::CreateDemoSnake(int totalBodyparts) {
  ShowSkin(headShape, true, skinID);
  AddBodypart(totalBodyparts);
}

void DemoSnake::AddBodypart(int amount) {
  // The lambda captures nothing and takes its data as parameters, since those are kept in the
  // coroutine's frame while the lambda object itself is gone after this statement. The handle is
  // tested before each part, so the loop ends if the snake is destroyed between frames.
  StartCoroutine([](engine::Ref<DemoSnake> self, int count) -> engine::Routine {
    for (int i = 0; i < count && self; ++i) {
      self->AddOnePart();
      co_await engine::WaitForEndOfFrame();
    }
  }(this, amount));
}

void DemoSnake::AddOnePart() {
  if (!bodyPartsHolder || !bodyPart) return;
  engine::GameObject* previous = lastBodypart.get();
  engine::Transform& reference = previous ? previous->transform() : transform();
  // Each part is offset from the one before it, the first from the snake itself: with the snake at
  // x = 0, the parts start at -0.75, -1.5, -2.25 and so on.
  engine::GameObject& part = engine::Instantiate(*bodyPart, reference.position() + engine::Vector3(-kPartSpacing, 0, 0),
                                                 engine::EulerToQuaternion({90.0f, 0.0f, 0.0f}));
  bodyParts.push_back(&part);
  if (auto* follower = part.GetComponent<DemoBodypart>()) {
    follower->partIndex = totalBodyParts;
    follower->owner = &gameObject();
    follower->target = previous ? engine::ObjectRef(previous) : headPart;
    ShowSkin(follower->bodyShape, false, skinID);
  }
  part.SetName("Body-" + std::to_string(totalBodyParts));
  part.transform().SetParent(&bodyPartsHolder->transform(), true);
  engine::Vector3 local = part.transform().localPosition();
  // Gives each part its own depth, growing along the body: the first gets 0.0001, the fifteenth
  // 0.0015. It is set after the parenting because it is relative to the holder.
  local.z = static_cast<float>(totalBodyParts + 1) * 0.0001f;
  part.transform().SetLocalPosition(local);
  lastBodypart = &part;
  ++totalBodyParts;
}

// Parts added after this call still take skinID, not the previewed id.
void DemoSnake::PreviewSkin(int id) {
  ShowSkin(headShape, true, id);
  for (const engine::ObjectRef& part : bodyParts) {
    if (!part) continue;
    if (auto* follower = part->GetComponent<DemoBodypart>()) ShowSkin(follower->bodyShape, false, id);
  }
}

}  // namespace menus
