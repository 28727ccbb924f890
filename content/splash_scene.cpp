/*
 * Builds the splash screen and starts its timeline. The head, title and subtitle share one
 * CanvasGroup, so a single alpha fades them together over a fixed background. Completion callbacks
 * chain the fade in, the hold and the fade out, and the last one asks the SplashManager for the
 * next scene.
 */
#include "content/splash_scene.h"

#include "content/content_kit.h"
#include "content/shell_ui.h"
#include "engine/core/objects.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "shell/splash_manager.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;

// In seconds; together 0.6 + 1.2 + 0.5 = 2.3 before the next scene is requested.
constexpr float kFadeIn = 0.6f;
constexpr float kHold = 1.2f;
constexpr float kFadeOut = 0.5f;

const Color kBackground = Color::FromHex(0x0b1222);

}  // namespace

void BuildSplashScene() {
  GameObject& eye = engine::CreateGameObject("Main Camera");
  eye.SetTag("MainCamera");
  eye.transform().SetLocalPosition({0, 0, -10});
  eye.AddComponent<engine::Camera>().SetBackgroundColor(kBackground);

  GameObject& root = OverlayCanvas("SplashCanvas", 0);
  AddImage(UiElement(root, "Background", FullScreen()), "", kBackground);
  // A sibling of the background, so fading the mark leaves the background fully drawn.
  GameObject& mark = UiElement(root, "Mark", FullScreen());
  auto& group = mark.AddComponent<engine::CanvasGroup>();
  // Hidden from the start; otherwise the mark could flash at full strength before the fade in.
  group.SetAlpha(0.0f);
  GameObject& head = UiElement(mark, "Head", {.position = {0, 70}, .size = {170, 170}});
  AddImage(head, "sprites/skins/skin_0_head.png").SetPreserveAspect(true);
  AddLabel(UiElement(mark, "Title", {.position = {0, -60}, .size = {800, 90}}), "تولوارین", 64,
           Color::FromHex(0xf4f7ff));
  AddLabel(UiElement(mark, "Subtitle", {.position = {0, -125}, .size = {800, 50}}), "Snake Arena", 30,
           Color::FromHex(0x8fa3c8));

  auto& splash = root.AddComponent<shell::SplashManager>();
  // The splash's timeline: in, hold, out, then the next scene.
  engine::Ref<engine::CanvasGroup> fading = &group;
  engine::Ref<shell::SplashManager> manager = &splash;
  // Tweens from whatever alpha the group has at that point to the given one, so the same helper
  // serves both fades.
  auto fadeTo = [fading](float alpha, float seconds) {
    return engine::Tweens::To<float>(
        *fading, [fading] { return fading->alpha(); }, [fading](const float& a) { fading->SetAlpha(a); }, alpha,
        seconds);
  };
  fadeTo(1.0f, kFadeIn).OnComplete([fading, manager, fadeTo] {
    // A tween whose setter does nothing: it serves purely as a timer for the hold.
    engine::Tweens::Value(0.0f, 1.0f, kHold, [](float) {}, *fading).OnComplete([manager, fadeTo] {
      fadeTo(0.0f, kFadeOut).OnComplete([manager] {
        if (manager) manager->LoadNextScene();
      });
    });
  });
}

}  // namespace content
