/*
 * Voice handles are indexes into a list that grows with each opened voice. Play stores the clip's
 * name and volume in the voice, so that later stop, mute and volume events can still report them.
 */
#include "engine/audio/recording_audio.h"

namespace engine {

int RecordingAudio::OpenVoice(std::string_view source) {
  voices_.push_back({std::string(source), {}, 1.0f});
  return static_cast<int>(voices_.size()) - 1;
}

// Keeps the entry, so the handles of other voices stay valid and a closed voice still resolves.
void RecordingAudio::CloseVoice(int) {}

RecordingAudio::Voice* RecordingAudio::Find(int voice) {
  return voice >= 0 && static_cast<size_t>(voice) < voices_.size() ? &voices_[static_cast<size_t>(voice)] : nullptr;
}

void RecordingAudio::Record(int voice, std::string action, std::string clip, float volume) {
  Voice* v = Find(voice);
  // An unknown voice is still recorded, with an empty source.
  events_.push_back({v ? v->source : std::string(), std::move(action), std::move(clip), volume});
}

void RecordingAudio::Play(int voice, const AudioClip& clip, bool, float volume) {
  if (Voice* v = Find(voice)) {
    v->clip = clip.name();
    v->volume = volume;
  }
  Record(voice, "play", clip.name(), volume);
}

void RecordingAudio::Stop(int voice) {
  Voice* v = Find(voice);
  Record(voice, "stop", v ? v->clip : std::string(), v ? v->volume : 0.0f);
}

void RecordingAudio::SetVolume(int voice, float volume) {
  Voice* v = Find(voice);
  if (v) v->volume = volume;
  Record(voice, "volume", v ? v->clip : std::string(), volume);
}

void RecordingAudio::SetMute(int voice, bool muted) {
  Voice* v = Find(voice);
  Record(voice, muted ? "mute" : "unmute", v ? v->clip : std::string(), v ? v->volume : 0.0f);
}

// Leaves the stored clip alone, so a later stop names the clip last given to Play.
void RecordingAudio::PlayOneShot(int voice, const AudioClip& clip, float volume) {
  Record(voice, "oneshot", clip.name(), volume);
}

}  // namespace engine
