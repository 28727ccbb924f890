/*
 * Runs whole matches in the real game scene for tests. The constructor installs a sound recorder
 * and registers the scenes, and Start boots one match in the chosen mode; the player and panel
 * queries rely on that boot. The steering methods move the simulated pointer and then step the
 * engine frame by frame, so a snake is driven through the same input as in play. The sound counts
 * are read from the recorder's event list, which covers everything recorded so far.
 */
#include "tests/content/match_fixture.h"

#include <cmath>
#include <string>

#include "arena/game_controller.h"
#include "content/scenes.h"
#include "data/save_system.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"
#include "shell/init_manager.h"
#include "shell/music_player.h"

namespace test {
namespace {

using arena::GameController;
using engine::Vector3;

// Counts how often the game-over panel appears.
struct Appearances : engine::Component {
  int count = 0;
  void OnEnable() override { ++count; }
};

void PointAt(const Vector3& world) {
  Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
  engine::Input::testing::MovePointer({screen.x, screen.y});
}

}  // namespace

MatchTest::MatchTest() : audio(engine::Audio::InstallRecording(engine())) {
  test::InstallSceneFacilities(engine());
  content::RegisterScenes(engine().scenes());
  engine().scenes().AddStartupHook(&data::SaveSystem::CreateInstance);
  // These switches are static and outlive a match, so each test sets them back before it starts.
  shell::MusicPlayer::globalSoundState = true;
  GameController::canTurnDeadSnakesIntoGhostfood = true;
  GameController::canSpawnNewFoodFromPickedupFoods = true;
  GameController::canRespawnDeadBots = true;
}

void MatchTest::Start(data::GameMode mode) {
  // The mode is set before the boot so that the scene can read it while it starts.
  shell::InitManager::gameMode = mode;
  ASSERT_TRUE(engine().Boot("Game"));
  panel_ = &GameController::Instance->gameoverPanel->AddComponent<Appearances>().gameObject();
  Step();
}

arena::PlayerController* MatchTest::player() const { return GameController::mainPlayerController.get(); }

data::PlayerActivityDatabase& MatchTest::Activity() {
  return data::SaveSystem::Instance().gameData().GetPlayerActivityDatabase();
}

int MatchTest::panelAppearances() const {
  engine::GameObject* panel = panel_.get();
  return panel ? panel->GetComponent<Appearances>()->count : 0;
}

int MatchTest::EffectsPlayed(int id) const {
  int count = 0;
  for (const engine::AudioEvent& e : audio.events())
    count += e.action == "oneshot" && e.clip == "sfx_" + std::to_string(id);
  return count;
}

int MatchTest::LoopsStarted(int id) const {
  int count = 0;
  for (const engine::AudioEvent& e : audio.events())
    count += e.action == "play" && e.source == "LoopedSource" && e.clip == "sfx_" + std::to_string(id);
  return count;
}

void MatchTest::Circle(double seconds) {
  // The small margin absorbs rounding in the summed frame times, which could otherwise cost one
  // extra frame. Unscaled time runs on even when the game clock is slowed or stopped.
  double until = engine().time().unscaledTime + seconds - 1e-9;
  while (engine().time().unscaledTime < until) {
    if (arena::PlayerController* p = player()) {
      p->SetShieldActivate(true);
      // The pointer stays 1.2 rad, about 69°, ahead of the current heading, so the head keeps
      // turning the same way and never catches up.
      float heading = p->transform().eulerAngles().z * engine::Mathf::Deg2Rad + 1.2f;
      PointAt(p->transform().position() + Vector3(std::cos(heading), std::sin(heading), 0) * 4.0f);
    }
    Step();
  }
}

void MatchTest::RunIntoTheBorder() {
  // At 60 frames per second the limit is 40 s, which ends the loop even if the snake never reaches
  // the wall.
  for (int frame = 0; frame < 60 * 40 && player(); ++frame) {
    Vector3 p = player()->transform().position();
    // The snake heads for the wall on its own side of the middle, which is the shorter way along
    // x.
    PointAt(p + Vector3(p.x >= 0 ? 50.0f : -50.0f, 0, 0));
    // Bots on the way cannot end the run early; the wall does.
    player()->SetShieldActivate(std::abs(p.x) < 90.0f);
    Step();
  }
}

}  // namespace test
