// Audio sources through the recording backend, and the device and its fallback.

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/recording_audio.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::AudioEvent;
using engine::AudioSource;
using engine::LogLevel;
namespace Audio = engine::Audio;
using Events = std::vector<AudioEvent>;

// Member order matters: the recording backend is declared first, so it is installed before the
// clips are made. Tests compare the recorded events, and the clip lengths given here decide when
// playback loops or ends.
class AudioTest : public test::EngineTest {
 protected:
  AudioTest() : recording(Audio::InstallRecording(engine())) {}

  AudioSource& Source(const std::string& name) {
    return engine::CreateGameObject(name).AddComponent<AudioSource>();
  }

  engine::RecordingAudio& recording;
  engine::AudioClipRef menu = Audio::MakeClip("music_0", 10.0f);
  engine::AudioClipRef boost = Audio::MakeClip("sfx_7", 0.8f);
  engine::AudioClipRef pickup = Audio::MakeClip("sfx_0", 0.2f);
};

TEST_F(AudioTest, MutedMusicPlaysOnAndResumesWhereItHasGot) {
  AudioSource& music = Source("MusicPlayer");
  music.SetClip(menu);
  music.SetLoop(true);
  music.Play();
  RunFor(2.0);
  music.SetMute(true);
  // Muting does not pause: 2 s heard and 3 s muted put the clip at 5 s.
  RunFor(3.0);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_NEAR(music.time(), 5.0f, 1e-3f);
  music.SetMute(false);
  // 5 s + 6 s = 11 s, which wraps to 1 s in the 10 s clip. The loop adds no second "play" event to
  // the list below.
  RunFor(6.0);
  EXPECT_NEAR(music.time(), 1.0f, 1e-3f);  // looped past its 10 s
  EXPECT_EQ(recording.events(), (Events{{"MusicPlayer", "play", "music_0", 1.0f},
                                        {"MusicPlayer", "mute", "music_0", 1.0f},
                                        {"MusicPlayer", "unmute", "music_0", 1.0f}}));
  music.Play();  // from the start again
  EXPECT_EQ(recording.events().back(), (AudioEvent{"MusicPlayer", "play", "music_0", 1.0f}));
  EXPECT_EQ(music.time(), 0.0f);
}

TEST_F(AudioTest, OneShotsOverlapAtTheVolumeAsked) {
  AudioSource& effects = Source("SfxPlayer");
  // The label replaces the object's name as the source in recorded events.
  effects.SetLabel("oneshot");
  effects.PlayOneShot(pickup, 1.0f);
  effects.PlayOneShot(pickup, 0.15f);
  effects.PlayOneShot(nullptr);  // no clip: nothing
  EXPECT_EQ(recording.events(),
            (Events{{"oneshot", "oneshot", "sfx_0", 1.0f}, {"oneshot", "oneshot", "sfx_0", 0.15f}}));
  effects.SetVolume(0.5f);
  // Cleared after the volume change, so only the next shot is compared. Its recorded volume is the
  // source's times the one asked: 0.5 * 0.5 = 0.25.
  recording.Clear();
  effects.PlayOneShot(pickup, 0.5f);
  EXPECT_EQ(recording.events(), (Events{{"oneshot", "oneshot", "sfx_0", 0.25f}}));
}

TEST_F(AudioTest, LoopedSourceKeepsPlayingWhenItsClipIsSetAgain) {
  AudioSource& looped = Source("Looped");
  auto playLooped = [&] {  // what the boost does every frame
    looped.SetClip(boost);
    looped.SetLoop(true);
    looped.SetVolume(0.5f);
    // Play starts a clip from its beginning even while it is playing, so without this check the
    // sound would restart on every frame. Setting the same clip again must not stop the source, or
    // the check would not help.
    if (!looped.isPlaying()) looped.Play();
  };
  for (int frame = 0; frame < 120; ++frame) {
    playLooped();
    Step();
  }
  EXPECT_TRUE(looped.isPlaying());
  EXPECT_EQ(recording.events(), (Events{{"Looped", "play", "sfx_7", 0.5f}}));
  looped.Stop();
  // The second Stop finds nothing playing and records no event, which is why the total stays at
  // two.
  looped.Stop();
  EXPECT_FALSE(looped.isPlaying());
  EXPECT_EQ(recording.events().back(), (AudioEvent{"Looped", "stop", "sfx_7", 0.5f}));
  EXPECT_EQ(recording.events().size(), 2u);

  looped.SetClip(pickup);  // a clip played once ends after its length
  looped.SetLoop(false);
  looped.Play();
  RunFor(0.1);
  EXPECT_TRUE(looped.isPlaying());
  // 0.3 s in all, past the clip's 0.2 s. A clip that has ended also reports its time as 0 again.
  RunFor(0.2);
  EXPECT_FALSE(looped.isPlaying());
  EXPECT_EQ(looped.time(), 0.0f);
}

TEST_F(AudioTest, DisabledOrDestroyedSourceStops) {
  AudioSource& music = Source("Music");
  music.SetClip(menu);
  music.Play();
  music.SetEnabled(false);
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(recording.events().back().action, "stop");
  music.SetEnabled(true);
  // Playing again makes the last event something other than "stop", so the check after Destroy
  // needs a new one.
  music.Play();
  engine::Destroy(music.gameObject());
  // The source is given a frame to be destroyed before its stop event is expected.
  Step();
  EXPECT_EQ(recording.events().back().action, "stop");
}

TEST_F(AudioTest, BadVolumesAreRefused) {
  AudioSource& source = Source("Sfx");
  source.SetVolume(0.4f);
  recording.Clear();
  // Not-a-number, negative and infinite volumes are each refused with one error. They change no
  // volume and record no event.
  source.SetVolume(std::nanf(""));
  source.PlayOneShot(pickup, -1.0f);
  source.PlayOneShot(pickup, INFINITY);
  EXPECT_EQ(source.volume(), 0.4f);
  EXPECT_TRUE(recording.events().empty());
  EXPECT_EQ(log().Count(LogLevel::Error), 3);
  // A finite volume that is too large is limited to 1 rather than refused.
  source.SetVolume(3.0f);  // kept within 0 to 1
  EXPECT_EQ(source.volume(), 1.0f);
}

// A WAV file of silence: 16-bit mono at 22,050 Hz.
std::string WriteSilence(const std::string& directory, float seconds) {
  // Two bytes per sample: 0.5 s gives 11025 samples and 22050 bytes.
  const uint32_t samples = static_cast<uint32_t>(seconds * 22050);
  const uint32_t bytes = samples * 2;
  std::string path = directory + "/sfx_test.wav";
  std::ofstream out(path, std::ios::binary);
  // Writes the number as it lies in memory. WAV fields are little-endian, so the helper needs a
  // machine with that byte order.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, plus the
  // samples.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  // The format block is 16 bytes: PCM, one channel, the sample rate, bytes per second, bytes per
  // sample frame and bits per sample. These must agree with each other, so a new rate or width
  // means changing several of them.
  u32(16);
  u16(1);
  u16(1);
  u32(22050);
  u32(22050 * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  std::vector<char> silence(bytes, 0);
  out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
  // The stream closes when the function returns, so the file is complete before a caller loads it.
  // The name is fixed: a second call for the same directory overwrites the first file.
  return path;
}

// Separate from AudioTest, whose constructor installs the recording backend; these tests install
// the device output themselves.
class AudioDeviceTest : public test::EngineTest {};

TEST_F(AudioDeviceTest, DevicePlaysClipsFromFiles) {
  Audio::Install(engine(), engine::AudioOutput::Device);  // the dummy driver under ctest
  std::string path = WriteSilence(dataDirectory(), 0.5f);
  engine::AudioClipRef clip = Audio::LoadClip(path);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "sfx_test");
  EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
  AudioSource& source = engine::CreateGameObject("Sfx").AddComponent<AudioSource>();
  source.SetClip(clip);
  source.Play();
  source.PlayOneShot(clip, 0.5f);
  EXPECT_TRUE(source.isPlaying());
  // Longer than the 0.5 s clip, so playback must have ended by itself.
  RunFor(0.6);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FALSE(Audio::LoadClip(dataDirectory() + "/missing.wav"));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "missing.wav cannot be read"));
}

TEST_F(AudioDeviceTest, WithoutADeviceTheGameRunsSilently) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied because setenv may invalidate the pointer from getenv; afterwards that pointer is only
  // tested for null.
  std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Audio::Install(engine(), engine::AudioOutput::Device);
  // Restored straight after Install, so later tests in the same process do not inherit the driver
  // name.
  if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(Audio::IsDeviceOpen());
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "No audio device could be opened"));
  // Everything still works, silently; clips from files keep their length.
  engine::AudioClipRef clip = Audio::LoadClip(WriteSilence(dataDirectory(), 0.25f));
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length(), 0.25f, 0.01f);
  AudioSource& source = engine::CreateGameObject("Music").AddComponent<AudioSource>();
  source.SetClip(clip);
  source.SetLoop(true);
  source.Play();
  // Four times the clip's length, so the source is still playing only if looping works without a
  // device.
  RunFor(1.0);
  EXPECT_TRUE(source.isPlaying());
}

}  // namespace
