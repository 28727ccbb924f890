/*
 * Turns a component's play requests into calls on a backend voice, and keeps its own clock for the
 * playback position. The voice is opened when first needed and kept until the component is
 * destroyed. Position and isPlaying come from unscaled time and the clip's length, never from the
 * backend, so they work the same without a voice.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

AudioSource::~AudioSource() { CloseVoice(); }

void AudioSource::Awake() {
  if (label_.empty()) label_ = gameObject().name();
}

int AudioSource::Voice() {
  if (!voiceOpen_) {
    if (label_.empty()) label_ = gameObject().name();
    voice_ = Audio::Backend().OpenVoice(label_);
    // Set even when no voice was left, so that the source neither asks again nor repeats the
    // warning on each call.
    voiceOpen_ = true;
    if (voice_ < 0) Log::Warning("No voice is left for the audio source '" + label_ + "'; it stays silent");
  }
  return voice_;
}

// May be called twice: OnDestroy closes the voice, and the destructor then finds nothing open.
void AudioSource::CloseVoice() {
  if (!voiceOpen_) return;
  if (voice_ >= 0) Audio::Backend().CloseVoice(voice_);
  voiceOpen_ = false;
  voice_ = -1;
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  Stop();
  CloseVoice();
}

void AudioSource::SetClip(AudioClipRef clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  if (!std::isfinite(volume)) {
    Log::Error("Audio source '" + label_ + "': the volume must be finite");
    return;
  }
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (volume == volume_) return;
  volume_ = volume;
  // Without an open voice nothing is lost, because Play passes the volume along.
  if (voiceOpen_ && voice_ >= 0) Audio::Backend().SetVolume(voice_, volume_);
}

void AudioSource::SetMute(bool mute) {
  if (mute == mute_) return;
  mute_ = mute;
  // Opens a voice if need be, since Play does not pass the mute on; the backend has to hear of it
  // here.
  if (int voice = Voice(); voice >= 0) Audio::Backend().SetMute(voice, mute_);
}

void AudioSource::Play() {
  if (!clip_) return;
  int voice = Voice();
  playing_ = true;
  playingLoop_ = loop_;
  startedAt_ = Time::unscaledTime();
  if (voice >= 0) Audio::Backend().Play(voice, *clip_, loop_, volume_);
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  if (voiceOpen_ && voice_ >= 0) Audio::Backend().Stop(voice_);
}

double AudioSource::Elapsed() const { return Time::unscaledTime() - startedAt_; }

// playing_ stays true when a clip runs out, so the end is found by comparing the elapsed time with
// the length.
bool AudioSource::isPlaying() const {
  if (!playing_ || !clip_) return false;
  return playingLoop_ || Elapsed() < static_cast<double>(clip_->length());
}

float AudioSource::time() const {
  if (!isPlaying()) return 0.0f;
  double elapsed = Elapsed();
  double length = clip_->length();
  // A 2-second loop that started 5 seconds ago is at 1. A length of 0 is kept away from fmod,
  // which would give NaN.
  if (playingLoop_ && length > 0.0) elapsed = std::fmod(elapsed, length);
  return static_cast<float>(elapsed);
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
  if (!clip) return;
  if (!std::isfinite(volumeScale) || volumeScale < 0.0f) {
    Log::Error("Audio source '" + label_ + "': a one-shot needs a finite volume of at least 0");
    return;
  }
  // The mute is applied here as a volume of 0, as a backend may play one-shots outside the
  // source's voice.
  if (int voice = Voice(); voice >= 0)
    Audio::Backend().PlayOneShot(voice, *clip, mute_ ? 0.0f : volumeScale * volume_);
}

}  // namespace engine
