#pragma once
// The desktop's sound: SDL2_mixer on the default audio device. Each source's voice
// is a mixer channel of its own; one-shots share a pool of further channels (when
// all are busy the oldest one-shot gives way).

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class MixerAudio : public AudioBackend {
 public:
  // Opens the device; null with `error` when there is none.
  static std::unique_ptr<MixerAudio> Open(std::string& error);
  ~MixerAudio() override;

  bool LoadSound(std::string_view wav, std::shared_ptr<void>& data, float& length, std::string& error) override;
  int OpenVoice(std::string_view source) override;
  void CloseVoice(int voice) override;
  void Play(int voice, const AudioClip& clip, bool loop, float volume) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  void SetMute(int voice, bool muted) override;
  void PlayOneShot(int voice, const AudioClip& clip, float volume) override;

 private:
  MixerAudio() = default;
  struct Voice {
    bool open = false;
    bool muted = false;
    float volume = 1.0f;
  };
  bool Valid(int voice) const { return voice >= 0 && static_cast<size_t>(voice) < voices_.size() && voices_[static_cast<size_t>(voice)].open; }
  void ApplyVolume(int voice);

  std::vector<Voice> voices_;
  int bytesPerSecond_ = 0;
};

}  // namespace engine
