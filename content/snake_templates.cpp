/*
 * Describes the arena's snakes as templates, and builds the player's snake directly. Player and
 * bots share BuildHead, which fills the common Snake fields, and SegmentTemplate, whose tag tells
 * the two kinds of body apart. Templates are linked by address, so those handed out are
 * function-local statics that stay in place until the program ends.
 */
#include "content/snake_templates.h"

#include "arena/bodypart_controller.h"
#include "arena/bot_controller.h"
#include "arena/bot_sensor_controller.h"
#include "arena/magnet_collision_controller.h"
#include "arena/player_controller.h"
#include "content/content_kit.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;

// The head's trigger is wider than a segment's: 0.5 against 0.4.
constexpr float kHeadRadius = 0.5f;
constexpr float kSegmentRadius = 0.4f;  // a little inside the picture: a forgiving body
constexpr const char* kGlow = "sprites/particles/particle_dot.png";

engine::SphereCollider& AddTrigger(GameObject& object, float radius) {
  auto& collider = object.AddComponent<engine::SphereCollider>();
  collider.SetRadius(radius);
  collider.SetTrigger(true);
  return collider;
}

// The lambda keeps the tag as a bare pointer and runs later, when a segment is made. Pass string
// literals, as both callers do; a temporary string's characters would be gone by then.
engine::ObjectTemplate SegmentTemplate(const char* tag) {
  return {"Body", [tag](GameObject& o) {
            o.SetTag(tag);
            o.SetLayer(engine::Layers::kSnake);
            AddTrigger(o, kSegmentRadius);
            auto& part = o.AddComponent<arena::BodypartController>();
            part.bodyShape = &AddSprite(o, "sprites/skins/skin_0_body.png", Order::kBody);
          }};
}

// The parts every head shares: the trigger, the picture that grows with length and
// the boost glow beneath it.
void BuildHead(GameObject& head, arena::Snake& snake, const char* tag, const engine::ObjectTemplate& segment,
               const Color& glow) {
  // Tag, layer and trigger go on the root, while the sprite and glow go on a child. The picture
  // can therefore be scaled without changing the trigger's radius.
  head.SetTag(tag);
  head.SetLayer(engine::Layers::kSnake);
  AddTrigger(head, kHeadRadius);
  GameObject& visual = engine::CreateGameObject("Head", &head.transform());
  snake.headShape = &AddSprite(visual, "sprites/skins/skin_0_head.png", Order::kHead);
  snake.headPart = &visual;
  snake.headGlow = &SpriteChild(visual, "Glow", kGlow, Order::kGlow, 2.4f, glow).gameObject();
  // Stores an address, so the segment template must outlive the snake.
  snake.bodyPart = &segment;
}

// One bot look: the number picks the head sprite, so look 3 loads skin_3_head.png, and the glow
// gives its colour.
engine::ObjectTemplate BotTemplate(int look, const Color& glow) {
  return {"Bot", [look, glow](GameObject& o) {
            auto& bot = o.AddComponent<arena::BotController>();
            BuildHead(o, bot, "BotHead", BotSegmentTemplate(), glow);
            // Must follow BuildHead, which creates headShape with the skin_0 picture that is
            // replaced here.
            bot.headShape->SetSprite(SpriteAt("sprites/skins/skin_" + std::to_string(look) + "_head.png"));
            bot.botTargetPrefab = &BotTargetTemplate();
            auto& sensor = engine::CreateGameObject("Sensor-0", &o.transform()).AddComponent<arena::BotSensorController>();
            sensor.sensorID = 0;
            sensor.collisionDepth = 6.5f;
          }};
}

}  // namespace

const engine::ObjectTemplate& PlayerSegmentTemplate() {
  static const engine::ObjectTemplate t = SegmentTemplate("PlayerBody");
  return t;
}

const engine::ObjectTemplate& BotSegmentTemplate() {
  static const engine::ObjectTemplate t = SegmentTemplate("BotBody");
  return t;
}

const std::vector<const engine::ObjectTemplate*>& BotTemplates() {
  // Built once, on the first call, with looks 1 to 6; skin_0 stays with the player.
  static const std::vector<engine::ObjectTemplate> looks = {
      BotTemplate(1, Color::FromHex(0xff8a3d, 0.55f)), BotTemplate(2, Color::FromHex(0x4dd2ff, 0.55f)),
      BotTemplate(3, Color::FromHex(0xff5fa2, 0.55f)), BotTemplate(4, Color::FromHex(0xffe14d, 0.55f)),
      BotTemplate(5, Color::FromHex(0xa98bff, 0.55f)), BotTemplate(6, Color::FromHex(0x7dffb0, 0.55f))};
  // The addresses are taken after the vector is complete. It is const and static, so it never
  // reallocates and the pointers stay valid.
  static const std::vector<const engine::ObjectTemplate*> pointers = [] {
    std::vector<const engine::ObjectTemplate*> p;
    for (const auto& t : looks) p.push_back(&t);
    return p;
  }();
  return pointers;
}

// An invisible point: where a bot is heading.
const engine::ObjectTemplate& BotTargetTemplate() {
  // No build function: the object's position is all that is needed.
  static const engine::ObjectTemplate t{"Target", nullptr};
  return t;
}

GameObject& BuildPlayer() {
  GameObject& head = engine::CreateGameObject("Player");
  // The controller comes first because BuildHead writes into its Snake fields.
  auto& player = head.AddComponent<arena::PlayerController>();
  BuildHead(head, player, "PlayerHead", PlayerSegmentTemplate(), Color::FromHex(0xfff3a0, 0.7f));

  // The night mode's light: a warm glow around the head.
  player.playerLight = &SpriteChild(head, "Light", kGlow, Order::kLight, 9.0f, Color::FromHex(0xffe2a8, 0.16f))
                            .gameObject();

  // A separate child gives the magnet its own trigger of radius 4, eight times the head's 0.5.
  // rootParent leads from it back to the player's head object.
  GameObject& magnet = engine::CreateGameObject("Magnet", &head.transform());
  AddTrigger(magnet, 4.0f);
  magnet.AddComponent<arena::MagnetCollisionController>().rootParent = &head;
  SpriteChild(magnet, "Field", "sprites/ui/ring.png", Order::kGlow, 3.4f, Color::FromHex(0x7fd8ff, 0.35f));
  player.magnetCircle = &magnet;

  // Attached to the head picture, not the root, so the shield grows along with it. The light and
  // the magnet hang from the root and keep their size.
  player.shieldEffect =
      &SpriteChild(*player.headPart, "Shield", "sprites/ui/circle.png", Order::kHeadDecor, 1.9f,
                   Color::FromHex(0x6fc3ff, 0.35f))
           .gameObject();
  // The shield starts hidden; the controller holds the object so that it can be switched on.
  player.shieldEffect->SetActive(false);
  return head;
}

}  // namespace content
