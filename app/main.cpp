// snake_arena: the game in a window, or headless for tests, simulations and benchmarks.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/frame_stats.h"
#include "app/options.h"
#include "app/setting_rules.h"
#include "content/init_scene.h"
#include "content/scenes.h"
#include "data/save_system.h"
#include "engine/ads/ad_network.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/i18n/localization.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/run_loop.h"
#include "engine/platform/window.h"
#include "engine/render/render_system.h"
#include "engine/store/asset_directory.h"
#include "engine/store/atomic_file.h"
#include "engine/store/data_directory.h"
#include "engine/store/settings.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"
#include "shell/init_manager.h"

namespace {

// A settings file under the working directory wins over the one in the source tree. The second
// path isn't tested here; if it is missing, loading the settings is what fails.
std::string DefaultSettingsPath() {
  std::filesystem::path local = "assets/settings.json";
  if (std::filesystem::exists(local)) return local.string();
  return std::string(SNAKE_SOURCE_DIR) + "/assets/settings.json";
}

}  // namespace

int main(int argc, char** argv) {
  app::ProgramOptions options;
  std::string error;
  if (!app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::fprintf(stderr, "snake_arena: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(app::UsageText(), stdout);
    return 0;
  }

  std::string settingsPath = options.settingsPath.empty() ? DefaultSettingsPath() : options.settingsPath;
  if (!engine::AppSettings().Load(settingsPath, error)) {
    std::fprintf(stderr, "snake_arena: %s\n", error.c_str());
    return 2;
  }
  engine::AppSettings().Enforce(app::SettingRules());
  if (!options.dataDirectory.empty()) engine::DataDirectory::SetOverride(options.dataDirectory);
  if (engine::DataDirectory::Path().empty()) return 1;
  // Before anything in the directory is read or written.
  if (!engine::DataDirectory::LockForThisRun(error)) {
    std::fprintf(stderr, "snake_arena: %s\n", error.c_str());
    return 1;
  }
  engine::RemoveTemporaryLeftovers(engine::DataDirectory::Path());
  if (!engine::Localization::LoadTables(engine::AssetDirectory::PathOf("strings"), error)) {
    std::fprintf(stderr, "snake_arena: %s\n", error.c_str());
    return 2;
  }
  if (!content::LoadInitCatalogs(error)) {
    std::fprintf(stderr, "snake_arena: %s\n", error.c_str());
    return 2;
  }
  engine::Random::InitState(options.seed.value_or(static_cast<uint64_t>(SDL_GetPerformanceCounter())));

  // The window outlives the engine, so that the engine's shutdown still finds it.
  engine::Window window;
  engine::Engine engine;
  if (!options.headless && !window.Open("Snake Arena", 1280, 720)) return 1;
  window.SetMinimumSize(800, 600);  // the smallest size the menus are laid out for
  engine::Window* shown = options.headless ? nullptr : &window;

  engine::Input::Install(engine, shown);
  engine::Physics::Install(engine);
  engine::Tweens::Install(engine);
  engine::Animations::Install(engine);
  engine::Audio::Install(engine, options.headless ? engine::AudioOutput::Silent : engine::AudioOutput::Device);
  engine::Render::Install(engine, shown, {.screenshotPath = options.screenshotPath, .screenshotFrame = options.frames});
  engine::UI::Install(engine, shown);
  engine::Ads::Install(engine);

  if (options.mode) shell::InitManager::gameMode = static_cast<data::GameMode>(*options.mode);
  content::RegisterScenes(engine.scenes());
  engine.scenes().AddStartupHook(&data::SaveSystem::CreateInstance);
  if (!options.scene.empty() && !engine.scenes().Has(options.scene)) {
    std::fprintf(stderr, "snake_arena: unknown scene '%s'\n", options.scene.c_str());
    return 2;
  }
  // Where a run has got to, for anyone reading a headless run's log.
  engine.scenes().sceneLoaded.Add(
      [](const engine::SceneInfo& scene) { engine::Log::Info("Scene loaded: " + scene.name); });
  if (!engine.Boot(options.scene)) return 1;

  app::FrameStatsRecorder stats(options.frames);
  std::function<bool(uint64_t)> afterFrame;
  if (options.stats) afterFrame = [&](uint64_t) {
    stats.Add(engine.lastFrameStats());
    return true;
  };
  if (options.headless) {
    engine::RunHeadless(engine, {.frames = options.frames,
                                 .delta = options.delta,
                                 .realtime = options.realtime,
                                 .afterFrame = afterFrame});
  } else {
    engine::RunDesktop(engine, window, {.frames = options.frames, .afterFrame = afterFrame});
  }
  if (options.stats) std::fputs(stats.Report().c_str(), stdout);
  if (engine.exitStatus() != 0) return engine.exitStatus();  // a fault ended the run; it was logged
  if (engine::Render::screenshotPending()) {
    std::fprintf(stderr, "snake_arena: the screenshot '%s' was not written\n", options.screenshotPath.c_str());
    return 1;
  }
  return 0;
}
