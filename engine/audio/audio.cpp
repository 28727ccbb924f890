#include "engine/audio/audio.h"

#include <filesystem>
#include <memory>

#include "engine/audio/mixer_audio.h"
#include "engine/audio/recording_audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/checked_file.h"

namespace engine::Audio {
namespace {

struct State {
  SilentAudio silent;
  std::unique_ptr<AudioBackend> installed;
  bool device = false;
};

// Built on first use, so it does not depend on the order in which other statics are set up.
State& S() {
  static State state;
  return state;
}

void Use(Engine& engine, std::unique_ptr<AudioBackend> backend, bool device) {
  State& s = S();
  s.installed = std::move(backend);
  s.device = device;
  engine.AddShutdownHook([] {
    S().installed.reset();
    S().device = false;
  });
}

}  // namespace

void Install(Engine& engine, AudioOutput output) {
  if (output == AudioOutput::Device) {
    std::string error;
    if (auto mixer = MixerAudio::Open(error)) {
      Use(engine, std::move(mixer), true);
      return;
    }
    Log::Warning("No audio device could be opened (" + error + "); the game runs without sound");
  }
  Use(engine, std::make_unique<SilentAudio>(), false);
}

RecordingAudio& InstallRecording(Engine& engine) {
  auto recording = std::make_unique<RecordingAudio>();
  // Taken before the move; the reference stays good because only ownership changes hands, not the
  // object's place.
  RecordingAudio& result = *recording;
  Use(engine, std::move(recording), false);
  return result;
}

AudioBackend& Backend() {
  State& s = S();
  return s.installed ? *s.installed : s.silent;
}

bool IsDeviceOpen() { return S().device; }

AudioClipRef LoadClip(const std::string& path) {
  std::shared_ptr<void> data;
  float length = 0.0f;
  std::string error;
  std::string wav;
  if (!ReadWholeFile(path, wav, &error, FileCap::kSound)) {
    Log::Error("Sound file " + path + " cannot be read: " + error);
    return nullptr;
  }
  if (!Backend().LoadSound(wav, data, length, error)) {
    Log::Error("Sound file " + path + " cannot be read: " + error);
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(), length, std::move(data));
}

AudioClipRef MakeClip(std::string name, float length) {
  return std::make_shared<AudioClip>(std::move(name), std::max(length, 0.0f));
}

}  // namespace engine::Audio
