// Effects by id, the camera's follow, size, fade and shake.

#include "arena/camera_controller.h"
#include "arena/fb_particle_manager.h"
#include "arena/sound_ids.h"
#include "engine/audio/audio.h"
#include "engine/audio/recording_audio.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "shell/music_player.h"
#include "shell/sfx_player.h"
#include "tests/arena/arena_fixture.h"

namespace {

using engine::Vector3;

// Checks the short-lived effects and the camera by running the scene for set times and reading the
// state just before and just after each expected change. Effects are created by id through their
// manager and found again by tag. The camera tests read the follow position and view size from one
// controller and the shake from another. The tests set the match flags themselves to hold the
// player still or to switch off the size rule, so that one motion can be measured alone.
class EffectsTest : public test::ArenaTest {};

TEST_F(EffectsTest, EffectsByIdRemoveThemselves) {
  LoadArena({.withPlayer = false});
  arena::FBParticleManager& particles = *arena::FBParticleManager::instance;
  particles.CreateParticle(3, Vector3(1, 2, 0));
  particles.CreateParticle(3, Vector3(1, 2, 0));
  EXPECT_EQ(CountTagged("Effect-3"), 2);
  EXPECT_EQ(engine::FindWithTag("Effect-3")->name(), "Particle");
  EXPECT_EQ(engine::FindWithTag("Effect-3")->transform().position(), Vector3(1, 2, 0));
  RunFor(0.45);
  EXPECT_EQ(CountTagged("Effect-3"), 2);
  RunFor(0.1);
  EXPECT_EQ(CountTagged("Effect-3"), 0);
  // At the end of a match time runs ten times slower, and so do the effects.
  engine::Time::SetTimeScale(0.1f);
  particles.CreateParticle(7, Vector3(0));
  // RunFor counts unscaled time while an effect's life of 0.5 s is scaled: at a scale of 0.1 it
  // lasts 5 s. So 4.9 s is just short of the end and 5.1 s just past it.
  RunFor(4.9);
  EXPECT_EQ(CountTagged("Effect-7"), 1);
  RunFor(0.2);
  EXPECT_EQ(CountTagged("Effect-7"), 0);
}

TEST_F(EffectsTest, AnIdOutsideTheListCreatesNothing) {
  LoadArena({.withPlayer = false});
  arena::FBParticleManager& particles = *arena::FBParticleManager::instance;
  size_t before = engine().world().objectCount();
  // The ids are the first one past the end of the list, one far beyond it, and a negative one
  // other than -1, which has its own meaning.
  for (int id : {13, 40, -2}) {
    // Clearing in each pass keeps an earlier id's message from satisfying this check.
    log().Clear();
    particles.CreateParticle(id, Vector3(0));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Particle id " + std::to_string(id))) << id;
  }
  EXPECT_EQ(engine().world().objectCount(), before);
  log().Clear();
  particles.CreateParticle(-1, Vector3(0));  // a random effect of the list
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(engine().world().objectCount(), before + 1);
}

class CameraTest : public test::ArenaTest {
 protected:
  // The effect player one test adds must not outlive this engine: a handle of it
  // could name another component of the next.
  ~CameraTest() override { shell::SfxPlayer::instance.Reset(); }

  arena::CameraController& camera() { return *arena::CameraController::instance; }
  arena::CameraShaker& shaker() { return *arena::CameraShaker::instance; }
};

TEST_F(CameraTest, FollowsThePlayerWithALagAndWidensWithLength) {
  LoadArena();
  Step(10);
  // Standing still gives the camera a fixed goal, so it can be seen partway after one frame and
  // arrived after 3 s.
  arena::GameController::isGameStarted = false;  // the player stands
  player()->transform().SetPosition(Vector3(12, -6, 0));
  Step();
  Vector3 p = camera().transform().position();
  EXPECT_GT(p.x, 0.0f);
  EXPECT_LT(p.x, 12.0f);
  RunFor(3);
  EXPECT_NEAR(camera().transform().position().x, 12.0f, 0.01f);
  EXPECT_NEAR(camera().transform().position().y, -6.0f, 0.01f);

  arena::GameController::isGameStarted = true;
  float base = camera().baseFov;
  while (player()->totalBodyParts < 80) player()->AddBodypartMain();
  Step();
  EXPECT_FLOAT_EQ(camera().orthographicSize(), base + 1.0f);
}

TEST_F(CameraTest, FadeOutAddsThreeAndAHalfOverItsDuration) {
  LoadArena();
  Step();
  arena::GameController::isGameFinished = true;  // the size rule is off while it fades
  float start = camera().orthographicSize();
  camera().Fadeout(3.0f);
  RunFor(1.5);
  // Half of the 3 s has passed, so half of the 3.5 is added: 1.75.
  EXPECT_NEAR(camera().orthographicSize(), start + 1.75f, 0.05f);
  // This goes 0.5 s beyond the fade's end, where the size must stay at exactly 3.5 more and not
  // grow further.
  RunFor(2);
  EXPECT_FLOAT_EQ(camera().orthographicSize(), start + 3.5f);
}

TEST_F(CameraTest, ShakeFallsSmoothlyAndReturnsExactlyToRest) {
  LoadArena();
  engine::Transform& t = shaker().transform();
  t.SetLocalPosition(Vector3(0.5f, -0.25f, -10));  // off its rest on purpose
  shaker().PublicShake(1.2f, 0.25f);
  shaker().PublicShake(1.2f, 0.9f);  // a second shake while one runs ends at once
  Step();
  EXPECT_NEAR(shaker().power, 0.25f, 0.01f);
  EXPECT_EQ(t.localPosition().z, -10.0f);
  // One frame has already run, so it is taken off to land on 0.6 s, half of the 1.2 s shake. Power
  // is then about half of 0.25.
  RunFor(0.6 - 1.0 / 60);
  EXPECT_NEAR(shaker().power, 0.13f, 0.01f);
  RunFor(0.7);
  EXPECT_FALSE(shaker().isShaking);
  EXPECT_EQ(t.localPosition(), Vector3(0.5f, -0.25f, -10));
}

TEST_F(CameraTest, ADeathNearThePlayerShakesTheCameraAFarOneDoesNot) {
  engine::RecordingAudio& audio = engine::Audio::InstallRecording(engine());
  shell::MusicPlayer::globalSoundState = true;
  LoadArena();
  auto& sfxObject = engine::CreateGameObject("SfxPlayer");
  auto& sfx = sfxObject.AddComponent<shell::SfxPlayer>();
  for (int id = 0; id <= arena::SoundId::kMatchEnd; ++id)
    sfx.availableSfx.push_back(engine::Audio::MakeClip("sfx_" + std::to_string(id), 0.5f));
  sfx.oneshotAso = &engine::CreateGameObject("oneshot", &sfxObject.transform()).AddComponent<engine::AudioSource>();
  RunFor(2.1);  // the sound is kept for deaths after the first two seconds of a match
  arena::GameController::isGameStarted = false;  // the player stands

  struct Case {
    float distance;
    bool shakes;
    float volume;  // of the near-death sound; 0: none
  };
  // The sound fades with the distance, 1 - d / 20, and stops at 20.
  for (const Case& c : {Case{25, false, 0}, Case{5, true, 0.75f}, Case{12, true, 0.4f}}) {
    SCOPED_TRACE(c.distance);
    audio.Clear();
    Vector3 at = player()->transform().position() + Vector3(c.distance, 0, 0);
    MakeBot(at, 5).Die();
    Step();
    EXPECT_EQ(shaker().isShaking, c.shakes);
    std::vector<float> volumes;
    for (const engine::AudioEvent& e : audio.events())
      if (e.action == "oneshot" && e.clip == "sfx_" + std::to_string(arena::SoundId::kDeathNearby))
        volumes.push_back(e.volume);
    if (c.volume > 0) {
      ASSERT_EQ(volumes.size(), 1u);
      EXPECT_NEAR(volumes[0], c.volume, 1e-4f);
    } else {
      EXPECT_TRUE(volumes.empty());
    }
    RunFor(1.5);  // the shake ends before the next death
  }
}

}  // namespace
