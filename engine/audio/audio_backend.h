#pragma once
// Where the sound goes. Each audio source owns one voice of the backend, which
// plays one clip at a time; one-shots of a source may overlap each other and the
// source's own clip. Volumes are 0 to 1.

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // The sound data and length of a clip from the bytes of its WAV file; false with
  // `error` when they are not a sound.
  virtual bool LoadSound(std::string_view wav, std::shared_ptr<void>& data, float& length, std::string& error);

  // A voice for the source named `source`; -1 when none is left (the source is then silent).
  virtual int OpenVoice(std::string_view source) = 0;
  virtual void CloseVoice(int voice) = 0;

  // Plays `clip` from its start, replacing what the voice played.
  virtual void Play(int voice, const AudioClip& clip, bool loop, float volume) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  // A muted voice plays on without being heard.
  virtual void SetMute(int voice, bool muted) = 0;
  virtual void PlayOneShot(int voice, const AudioClip& clip, float volume) = 0;
};

// Plays nothing and keeps no state: the backend when no device opens, and headless.
class SilentAudio : public AudioBackend {
 public:
  int OpenVoice(std::string_view) override { return nextVoice_++; }
  void CloseVoice(int) override {}
  void Play(int, const AudioClip&, bool, float) override {}
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  void SetMute(int, bool) override {}
  void PlayOneShot(int, const AudioClip&, float) override {}

 private:
  int nextVoice_ = 0;
};

}  // namespace engine
