#include "content/arena_visuals.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "arena/camera_controller.h"
#include "arena/night_clearing.h"
#include "content/content_kit.h"
#include "engine/core/objects.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/store/asset_directory.h"

namespace content {
namespace {

constexpr float kHalf = 100.0f;  // the border's inner edge
constexpr float kWall = 10.0f;   // wall thickness

constexpr float kClearSpan = 40.0f;  // the centre piece of the darkness, with the clear circle
constexpr uint32_t kNight = 0x050814u;

// A darkness that is clear near the centre and full towards the edges.
std::shared_ptr<engine::Texture> ClearingTexture() {
  static std::shared_ptr<engine::Texture> texture = [] {
    constexpr int kSize = 256;
    // Distances as a share of the half width, which is 20 units on the centre piece: clear up to 4
    // units from the middle, fully dark from 12.4. kDark must not exceed 1, or the sides would end
    // before full darkness and show a seam.
    constexpr float kClear = 0.2f, kDark = 0.62f;
    std::vector<uint32_t> pixels(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Pixel centres map evenly around 0: x = 0 gives -0.996 and x = 255 gives 0.996.
        float dx = (static_cast<float>(x) + 0.5f) / (kSize / 2.0f) - 1.0f;
        float dy = (static_cast<float>(y) + 0.5f) / (kSize / 2.0f) - 1.0f;
        float s = std::clamp((std::sqrt(dx * dx + dy * dy) - kClear) / (kDark - kClear), 0.0f, 1.0f);
        // Smoothstep softens both ends of the ramp. Halfway, at distance 0.41, s is 0.5 and alpha
        // is 0.93 * 0.25 * 2 = 0.465.
        float alpha = 0.93f * s * s * (3.0f - 2.0f * s);
        pixels[static_cast<size_t>(y * kSize + x)] = (static_cast<uint32_t>(alpha * 255.0f) << 24) | kNight;
      }
    return engine::Texture::FromPixels(kSize, kSize, pixels.data(), "clearing");
  }();
  return texture;
}

std::shared_ptr<engine::Texture> NightTexture() {
  static std::shared_ptr<engine::Texture> texture = [] {
    // The same 0.93 as the top of the clearing's ramp; change both together, or the centre piece
    // stands out as a square.
    std::vector<uint32_t> pixels(16, (static_cast<uint32_t>(0.93f * 255.0f) << 24) | kNight);
    return engine::Texture::FromPixels(4, 4, pixels.data(), "night");
  }();
  return texture;
}

// A textured rectangle of `size` units, cut into tiles of about 16 units (the
// software renderer draws huge triangles wrongly).
engine::SpriteRenderer& Patch(engine::GameObject& parent, const char* name, std::shared_ptr<engine::Texture> texture,
                              engine::Vector2 centre, engine::Vector2 size, int order) {
  engine::GameObject& patch = engine::CreateGameObject(name, &parent.transform());
  patch.transform().SetLocalPosition({centre.x, centre.y, 0.0f});
  auto& renderer = patch.AddComponent<engine::SpriteRenderer>();
  renderer.SetSize(size);
  renderer.SetSortingOrder(order);
  renderer.material().SetMainTexture(std::move(texture));
  // At least one repeat per axis; a patch of 100 by 240 units gets 6 by 15.
  renderer.material().SetTextureScale(engine::kMainTextureProperty,
                                      {std::max(1.0f, std::round(size.x / 16.0f)), std::max(1.0f, std::round(size.y / 16.0f))});
  return renderer;
}

}  // namespace

engine::SpriteRenderer& BuildFloor() {
  engine::GameObject& floor = engine::CreateGameObject("Floor");
  auto& renderer = floor.AddComponent<engine::SpriteRenderer>();
  renderer.SetSize({2.0f * kHalf, 2.0f * kHalf});
  renderer.SetSortingOrder(Order::kFloor);
  renderer.SetColor(engine::Color::FromHex(0x707a8c));  // muted, so the snakes stand out
  return renderer;
}

void BuildOutside() {
  engine::GameObject& outside = engine::CreateGameObject("Outside");
  auto& renderer = outside.AddComponent<engine::SpriteRenderer>();
  renderer.SetSize({900.0f, 900.0f});
  renderer.SetSortingOrder(Order::kOutside);
  renderer.SetColor(engine::Color::FromHex(0x2c3650));
  std::string error;
  renderer.material().SetMainTexture(
      engine::Texture::Load(engine::AssetDirectory::PathOf("sprites/floors/floor_2.png"), &error));
  // 900 / 60: each repeat covers 15 units.
  renderer.material().SetTextureScale(engine::kMainTextureProperty, {60.0f, 60.0f});
  outside.AddComponent<arena::TextureScroller>();
}

void BuildBorder() {
  struct Wall {
    const char* name;
    engine::Vector3 centre;
    engine::Vector2 size;
  };
  // The walls lie wholly outside the floor: the left one is centred at -105 and covers -110 to
  // -100. Each is 2 * 110 = 220 long, so they overlap in the corners and leave no gap.
  const float reach = kHalf + kWall;
  const Wall walls[4] = {
      {"Border-Left", {-kHalf - kWall / 2, 0, 0}, {kWall, 2 * reach}},
      {"Border-Right", {kHalf + kWall / 2, 0, 0}, {kWall, 2 * reach}},
      {"Border-Bottom", {0, -kHalf - kWall / 2, 0}, {2 * reach, kWall}},
      {"Border-Top", {0, kHalf + kWall / 2, 0}, {2 * reach, kWall}},
  };
  engine::GameObject& holder = engine::CreateGameObject("Border");
  for (const Wall& w : walls) {
    engine::GameObject& wall = engine::CreateGameObject(w.name, &holder.transform());
    wall.SetTag("Border");
    wall.SetLayer(engine::Layers::kSnake);
    wall.transform().SetPosition(w.centre);
    auto& box = wall.AddComponent<engine::BoxCollider>();
    box.SetSize({w.size.x, w.size.y, 1.0f});
    box.SetTrigger(true);
    // The stripes: a band along the inner edge of the wall.
    bool vertical = w.size.x < w.size.y;
    // The band is 1.2 wide, so its centre lies 0.6 beyond the inner edge. On the right wall, 105 -
    // 5 + 0.6 = 100.6, a band from 100 to 101.2.
    engine::Vector3 inner = vertical ? engine::Vector3(w.centre.x > 0 ? -kWall / 2 + 0.6f : kWall / 2 - 0.6f, 0, 0)
                                     : engine::Vector3(0, w.centre.y > 0 ? -kWall / 2 + 0.6f : kWall / 2 - 0.6f, 0);
    engine::GameObject& band = engine::CreateGameObject("Stripes", &wall.transform());
    band.transform().SetLocalPosition(inner);
    auto& stripes = AddSprite(band, "sprites/arena/border.png", Order::kBorder);
    stripes.SetDrawMode(engine::SpriteDrawMode::Tiled);
    // 202.4 long, reaching 101.2 at both ends, so the bands also fill the corners.
    stripes.SetSize(vertical ? engine::Vector2(1.2f, 2 * kHalf + 2.4f) : engine::Vector2(2 * kHalf + 2.4f, 1.2f));
  }
}

engine::GameObject& BuildDarkMask() {
  engine::GameObject& mask = engine::CreateGameObject("DarkMask");
  Patch(mask, "Clearing", ClearingTexture(), {0, 0}, {kClearSpan, kClearSpan}, Order::kDarkness)
      .material()
      .SetTextureScale(engine::kMainTextureProperty, {1, 1});
  // Around it, solid night out to `reach` on every side.
  const float half = kClearSpan / 2.0f, reach = 120.0f, middle = half + (reach - half) / 2.0f;
  Patch(mask, "Left", NightTexture(), {-middle, 0}, {reach - half, 2 * reach}, Order::kDarkness);
  Patch(mask, "Right", NightTexture(), {middle, 0}, {reach - half, 2 * reach}, Order::kDarkness);
  Patch(mask, "Top", NightTexture(), {0, middle}, {kClearSpan, reach - half}, Order::kDarkness);
  Patch(mask, "Bottom", NightTexture(), {0, -middle}, {kClearSpan, reach - half}, Order::kDarkness);
  mask.AddComponent<arena::SimpleFollow>();
  mask.AddComponent<arena::NightClearing>();
  mask.SetActive(false);
  return mask;
}

}  // namespace content
