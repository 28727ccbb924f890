// The ground that the menu scenes stand on.

#include "content/menu_stage.h"

#include "content/menu_kit.h"
#include "data/catalogs/catalogs.h"
#include "data/skin_manager.h"
#include "engine/core/log.h"
#include "engine/core/objects.h"
#include "engine/store/asset_directory.h"
#include "engine/ui/canvas.h"

namespace content::menu {

using engine::GameObject;

namespace {

// The skin catalog, read once per run.
const data::SkinCatalog& MenuSkins() {
  static const data::SkinCatalog skins = [] {
    data::Catalogs catalogs;
    std::string error;
    if (!data::LoadCatalogs(engine::AssetDirectory::Path(), catalogs, error))
      engine::Log::Error("The menu's skins cannot be read: " + error);
    return catalogs.skins;
  }();
  return skins;
}

}  // namespace

void BuildSkinManager() { engine::CreateGameObject("SkinManager").AddComponent<data::SkinManager>(MenuSkins()); }

engine::Camera& BuildCamera() {
  GameObject& eye = engine::CreateGameObject("Main Camera");
  eye.SetTag("MainCamera");
  eye.transform().SetLocalPosition({0, 0, -10});
  auto& camera = eye.AddComponent<engine::Camera>();
  camera.SetOrthographicSize(5.0f);
  camera.SetBackgroundColor(Colors::kBackdrop);
  // The world behind the menu: two soft glows.
  GameObject& backdrop = engine::CreateGameObject("Backdrop");
  SpriteChild(backdrop, "GlowLeft", "sprites/ui/circle.png", Order::kFloor, 9.0f,
              engine::Color::FromHex(0x3d5bff, 0.10f), {-5.5f, 2.0f, 0});
  SpriteChild(backdrop, "GlowRight", "sprites/ui/circle.png", Order::kFloor, 11.0f,
              engine::Color::FromHex(0x23c4c4, 0.08f), {6.0f, -2.5f, 0});
  return camera;
}

GameObject& BuildCanvas(engine::Camera& camera) {
  GameObject& canvasObject = engine::CreateGameObject("Canvas");
  canvasObject.AddComponent<engine::RectTransform>();
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  canvas.SetRenderMode(engine::CanvasRenderMode::ScreenSpaceCamera);
  canvas.SetWorldCamera(&camera);
  canvas.SetPlaneDistance(10.0f);
  canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution({1280, 720});
  canvas.SetMatchWidthOrHeight(0.5f);
  return canvasObject;
}

}  // namespace content::menu

