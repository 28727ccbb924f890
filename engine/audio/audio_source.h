#pragma once
// A component that plays sound through the installed backend: one clip at a time on
// its own voice (play from the start, loop, volume, mute, stop), and one-shots that
// overlap each other and that clip.
//
// The playback position counts real time from Play, whether the sound is heard or
// not: a muted source plays on silently, and unmuted goes on where it has got to.
// Looping is read when the clip starts. Disabled, a source stops.

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  const AudioClipRef& clip() const { return clip_; }
  // Another clip stops what plays; the clip that the source holds already changes nothing.
  void SetClip(AudioClipRef clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float volume() const { return volume_; }
  // Kept within 0 to 1; a non-finite volume is refused with a log line.
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  // Plays the clip from its start (nothing without a clip).
  void Play();
  void Stop();
  // Whether the clip plays (looped, or not yet at its end).
  bool isPlaying() const;
  // Seconds into the clip (within one loop), 0 when not playing.
  float time() const;

  // The clip once at volumeScale times the source's volume, over whatever plays.
  void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);

  // The name the backend knows this source by; the object's name unless set.
  const std::string& label() const { return label_; }
  void SetLabel(std::string label) { label_ = std::move(label); }

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int Voice();
  void CloseVoice();
  double Elapsed() const;

  AudioClipRef clip_;
  std::string label_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playing_ = false;
  bool playingLoop_ = false;
  double startedAt_ = 0.0;
  int voice_ = -1;
  bool voiceOpen_ = false;
};

}  // namespace engine
