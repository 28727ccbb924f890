#pragma once
// A backend for tests: plays nothing and records every request in order.

#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

struct AudioEvent {
  std::string source;  // the audio source's name
  std::string action;  // "play", "stop", "volume", "mute", "unmute" or "oneshot"
  std::string clip;    // the clip's name, or empty
  float volume = 0.0f;
  friend bool operator==(const AudioEvent&, const AudioEvent&) = default;
};

class RecordingAudio : public AudioBackend {
 public:
  int OpenVoice(std::string_view source) override;
  void CloseVoice(int voice) override;
  void Play(int voice, const AudioClip& clip, bool loop, float volume) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  void SetMute(int voice, bool muted) override;
  void PlayOneShot(int voice, const AudioClip& clip, float volume) override;

  const std::vector<AudioEvent>& events() const { return events_; }
  void Clear() { events_.clear(); }

 private:
  struct Voice {
    std::string source;
    std::string clip;
    float volume = 1.0f;
  };
  Voice* Find(int voice);
  void Record(int voice, std::string action, std::string clip, float volume);

  std::vector<Voice> voices_;
  std::vector<AudioEvent> events_;
};

}  // namespace engine
