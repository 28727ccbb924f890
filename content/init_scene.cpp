/*
 * Builds the boot scene: it makes the camera, the persistent services, the reminder and the
 * loading screen, and reads the catalogs the services are given. The catalogs live in one
 * function-local optional, shared by LoadInitCatalogs and BuildInitScene.
 */
#include "content/init_scene.h"

#include <optional>

#include "content/init_loading_screen.h"
#include "content/init_services.h"
#include "engine/core/log.h"
#include "engine/core/objects.h"
#include "engine/render/camera.h"
#include "engine/store/asset_directory.h"

namespace content {
namespace {

std::optional<data::Catalogs>& Loaded() {
  static std::optional<data::Catalogs> catalogs;
  return catalogs;
}

}  // namespace

bool LoadInitCatalogs(std::string& error) {
  if (Loaded()) return true;
  // Read into a local first, so a failed load leaves the shared optional empty and the next call
  // tries again.
  data::Catalogs catalogs;
  if (!data::LoadCatalogs(engine::AssetDirectory::Path(), catalogs, error)) return false;
  Loaded() = std::move(catalogs);
  return true;
}

void BuildInitScene() {
  std::string error;
  if (!LoadInitCatalogs(error)) engine::Log::Error("The boot manager's catalogs cannot be read: " + error);
  // Used when loading fails, so the services and the loading screen are still built.
  static const data::Catalogs kEmpty;

  engine::GameObject& eye = engine::CreateGameObject("Main Camera");
  eye.SetTag("MainCamera");
  eye.transform().SetLocalPosition({0, 0, -10});
  eye.AddComponent<engine::Camera>().SetBackgroundColor(engine::Color::FromHex(0x0b1222));

  CreatePersistentServices(Loaded() ? *Loaded() : kEmpty);
  CreateReminderNotification();
  BuildLoadingScreen();
}

}  // namespace content
