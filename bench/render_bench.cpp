// One drawn frame with the software renderer at 1280×720: a world of 10,000
// sprites (36 snakes of 250 segments turned along their path, and 1,000 foods
// pulsing and coloured as the match draws them) of which the camera sees about
// 1,500, a tiled floor, and a UI of 200 elements (sliced panels, icons, bars and
// 40 text labels). Reports what was submitted, the texture copies resampled
// while drawing and the allocations of a steady frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "arena/easing.h"
#include "bench/support/alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/objects.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_system.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Snake paths are clamped to this distance from the origin on both axes, and food positions are
// drawn from the same range.
constexpr float kHalfWorld = 21.0f;  // the sprites spread over 42 × 42 units

// The food's pulse: its body swings between its size and 1.3 times it.
struct FoodPulse : engine::Component {
  engine::Transform* body = nullptr;  // a child, alive as long as this
  float speed = 2.0f;
  void Update() override {
    float p = arena::PingPong(static_cast<float>(engine::Time::time()) * speed, 1.0f);
    float scale = arena::SmoothStep(1.5f, 1.5f * 1.3f, p);
    body->SetLocalScale({scale, scale, 1.0f});
  }
};

void BuildWorld() {
  auto& camera = engine::CreateGameObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>().SetOrthographicSize(10.0f);

  auto& floor = engine::CreateGameObject("Floor").AddComponent<engine::SpriteRenderer>();
  floor.SetSprite(engine::Sprites::Load("sprites/floors/floor_0.png"));
  floor.SetDrawMode(engine::SpriteDrawMode::Tiled);
  floor.SetSize({186, 186});
  floor.SetSortingOrder(-10);
  floor.transform().SetPosition({0, 0, 5});

  for (int s = 0; s < 36; ++s) {
    auto head = engine::Sprites::Load("sprites/skins/skin_" + std::to_string(s % 10) + "_head.png");
    auto body = engine::Sprites::Load("sprites/skins/skin_" + std::to_string(s % 10) + "_body.png");
    Vector2 at(engine::Random::Range(-kHalfWorld, kHalfWorld), engine::Random::Range(-kHalfWorld, kHalfWorld));
    float heading = engine::Random::Range(0.0f, 360.0f);
    auto& holder = engine::CreateGameObject("Snake-BodyPartsHolder");
    for (int i = 0; i < 250; ++i) {
      heading += engine::Random::Range(-12.0f, 12.0f);
      at += 0.4f * Vector2(std::cos(heading * engine::Mathf::Deg2Rad), std::sin(heading * engine::Mathf::Deg2Rad));
      at = glm::clamp(at, Vector2(-kHalfWorld), Vector2(kHalfWorld));
      auto& part = engine::CreateGameObject("Body-" + std::to_string(i), &holder.transform());
      part.transform().SetPosition({at.x, at.y, 0});
      part.transform().SetLocalEulerAngles({0, 0, heading});
      auto& r = part.AddComponent<engine::SpriteRenderer>();
      r.SetSprite(i == 0 ? head : body);
      r.SetSortingOrder(i == 0 ? 2 : 1);
    }
  }
  // As the food template and the first food skin make them: a body that pulses,
  // holding a picture of a random size and one of the skin's colours.
  const engine::Color colours[] = {{1.0f, 0.35f, 0.35f, 1.0f}, {0.35f, 0.85f, 0.4f, 1.0f}, {0.35f, 0.6f, 1.0f, 1.0f},
                                   {1.0f, 0.85f, 0.3f, 1.0f}, {0.85f, 0.45f, 1.0f, 1.0f}};
  auto sprite = engine::Sprites::Load("sprites/food/food_0.png");
  for (int i = 0; i < 1000; ++i) {
    auto& food = engine::CreateGameObject("Food-" + std::to_string(i));
    food.transform().SetPosition(
        {engine::Random::Range(-kHalfWorld, kHalfWorld), engine::Random::Range(-kHalfWorld, kHalfWorld), 0});
    auto& body = engine::CreateGameObject("Body", &food.transform());
    body.transform().SetLocalScale({1.5f, 1.5f, 1.0f});
    auto& shape = engine::CreateGameObject("Shape", &body.transform());
    float size = engine::Random::Range(0.3f, 0.8f);
    shape.transform().SetLocalScale({size, size, 1.0f});
    auto& r = shape.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(sprite);
    r.SetColor(colours[engine::Random::Range(0, 5)]);
    auto& pulse = food.AddComponent<FoodPulse>();
    pulse.body = &body.transform();
    pulse.speed = 2.0f + static_cast<float>(engine::Random::Range(0, 3));
  }
}

// Adds a UI child under the parent and returns its RectTransform, from which callers reach the
// game object to attach an Image or Text. Anchors and pivot keep their defaults, so the position
// is an offset relative to those.
engine::RectTransform& Rect(engine::Transform& parent, Vector2 position, Vector2 size) {
  auto& o = engine::CreateGameObject("UI", &parent);
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

// 10 cards of 20 elements: 200 in all.
void BuildInterface() {
  auto& root = engine::CreateGameObject("Canvas");
  root.AddComponent<engine::RectTransform>();
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  // Equal to the offscreen target's size, so the canvas scale is 1 and the layout numbers below
  // are pixels.
  canvas.SetReferenceResolution({1280, 720});
  auto panel = engine::Sprites::Load("sprites/ui/panel.png");
  auto bar = engine::Sprites::Load("sprites/ui/bar.png");
  auto coin = engine::Sprites::Load("sprites/ui/coin.png");
  for (int card = 0; card < 10; ++card) {
    // Cards advance 124 units and alternate between two rows: card 0 is at (-560, -250), card 1 at
    // (-436, 250), card 9 at (556, 250). Neighbours in one row are 248 apart, so the 118-wide
    // panels don't overlap.
    Vector2 at(-560.0f + 124.0f * static_cast<float>(card), card % 2 ? 250.0f : -250.0f);
    auto& back = Rect(root.transform(), at, {118, 200}).gameObject().AddComponent<engine::Image>();
    back.SetSprite(panel);
    back.SetType(engine::ImageType::Sliced);
    back.SetColor(engine::Color::FromHex(0xf4f6fb, 0.9f));
    engine::Transform& t = back.transform();
    // Integer division picks the row and the remainder the column: six icons at y = 60, then five
    // at y = 30. Icon 7 lands at (-24, 30).
    for (int i = 0; i < 11; ++i) {
      auto& icon = Rect(t, {-40.0f + 16.0f * static_cast<float>(i % 6), 60.0f - 30.0f * static_cast<float>(i / 6)}, {14, 14})
                       .gameObject()
                       .AddComponent<engine::Image>();
      icon.SetSprite(coin);
    }
    for (int i = 0; i < 4; ++i) {
      auto& track = Rect(t, {0, -20.0f - 14.0f * static_cast<float>(i)}, {100, 10}).gameObject().AddComponent<engine::Image>();
      track.SetSprite(bar);
      track.SetType(engine::ImageType::Filled);
      // The four bars are filled to 0.25, 0.5, 0.75 and 1.
      track.SetFillAmount(0.25f * static_cast<float>(i + 1));
    }
    for (int i = 0; i < 4; ++i) {
      // The labels form two pairs, at y = 90 and 66, then at -60 and -84.
      auto& label = Rect(t, {0, 90.0f - 24.0f * static_cast<float>(i % 2) - 150.0f * static_cast<float>(i / 2)}, {110, 24})
                        .gameObject()
                        .AddComponent<engine::Text>();
      // Half of the labels are Persian, so right-to-left ordering and joined letters are part of
      // the text load along with plain Latin.
      label.SetText(i % 2 ? "امتیاز 1250" : "Score 42");
      label.SetFontSize(16);
      label.SetColor(engine::Color::FromHex(0x24305e));
    }
  }
}

void BM_DrawnFrame(benchmark::State& state) {
  engine::Log::SetEchoToStandardError(false);
  engine::Random::InitState(7);
  engine::Engine engine;
  engine::Input::Install(engine, nullptr);
  engine::Render::Options options;
  options.drawEveryOffscreenFrame = true;
  engine::Render::Install(engine, nullptr, options);
  engine::UI::Install(engine, nullptr);
  engine::Render::UseOffscreenTarget(1280, 720);
  engine.scenes().Register("Bench", 0, [] {
    BuildWorld();
    BuildInterface();
  });
  engine.Boot();
  // Warm for two seconds: textures uploaded, texts shaped, every food through its pulse.
  for (int i = 0; i < 120; ++i) engine.RunFrame(1.0 / 60.0);

  // Only the frames are counted: the benchmark's own loop allocates now and then.
  uint64_t frames = 0, resamples = 0, allocations = 0;
  double input = 0.0, render = 0.0;
  for (auto _ : state) {
    bench::AllocationWatch watch;
    engine.RunFrame(1.0 / 60.0);
    allocations += watch.count();
    ++frames;
    input += engine.lastFrameStats().phaseSeconds[static_cast<int>(engine::FramePhase::Input)];
    render += engine.lastFrameStats().phaseSeconds[static_cast<int>(engine::FramePhase::Render)];
    resamples += static_cast<uint64_t>(engine::Render::lastFrameCounters().resamples);
  }
  state.counters["ui_input_ms"] = 1000.0 * input / static_cast<double>(frames);
  state.counters["render_ms"] = 1000.0 * render / static_cast<double>(frames);
  const auto& counters = engine::Render::lastFrameCounters();
  state.counters["sprites_submitted"] = counters.spriteRenderers;
  state.counters["draw_calls"] = counters.drawCalls;
  state.counters["resamples_per_frame"] = static_cast<double>(resamples) / static_cast<double>(frames);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_DrawnFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
