#include "engine/audio/mixer_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kVoices = 8;        // channels 0 to 7: one per source
constexpr int kChannels = 32;     // the rest: one-shots
constexpr int kOneShotGroup = 1;

// Maps 0 to 1 onto the mixer's whole steps: with a maximum of 128, 0.5 becomes 64.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Null for a clip without sound data, which callers must check before playing.
Mix_Chunk* ChunkOf(const AudioClip& clip) { return static_cast<Mix_Chunk*>(clip.data().get()); }

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    // Gives back the subsystem opened above, since no object exists yet whose destructor would do
    // it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(kVoices);
  // Channels 8 to 31 form the group, so one-shots can never take a source's channel.
  Mix_GroupChannels(kVoices, kChannels - 1, kOneShotGroup);
  std::unique_ptr<MixerAudio> audio(new MixerAudio());
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // Asks for the format really opened, which may differ from the request. 44100 Hz, 2 channels and
  // 16 bits give 176400 bytes per second.
  if (Mix_QuerySpec(&frequency, &format, &channels))
    audio->bytesPerSecond_ = frequency * channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
  return audio;
}

MixerAudio::~MixerAudio() {
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::LoadSound(std::string_view wav, std::shared_ptr<void>& data, float& length, std::string& error) {
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!chunk) {
    error = Mix_GetError();
    return false;
  }
  length = bytesPerSecond_ > 0 ? static_cast<float>(chunk->alen) / static_cast<float>(bytesPerSecond_) : 0.0f;
  data = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
  return true;
}

// Hands out the lowest free channel and resets its mute and volume, so that nothing carries over
// from the source that had it before.
int MixerAudio::OpenVoice(std::string_view) {
  for (int i = 0; i < kVoices; ++i) {
    if (static_cast<size_t>(i) >= voices_.size()) voices_.resize(static_cast<size_t>(i) + 1);
    if (!voices_[static_cast<size_t>(i)].open) {
      voices_[static_cast<size_t>(i)] = {true, false, 1.0f};
      return i;
    }
  }
  return -1;
}

void MixerAudio::CloseVoice(int voice) {
  // Valid also keeps -1 from the mixer, which would take it to mean all channels.
  if (!Valid(voice)) return;
  Mix_HaltChannel(voice);
  voices_[static_cast<size_t>(voice)].open = false;
}

void MixerAudio::ApplyVolume(int voice) {
  const Voice& v = voices_[static_cast<size_t>(voice)];
  Mix_Volume(voice, v.muted ? 0 : MixerVolume(v.volume));
}

void MixerAudio::Play(int voice, const AudioClip& clip, bool loop, float volume) {
  if (!Valid(voice)) return;
  voices_[static_cast<size_t>(voice)].volume = volume;
  ApplyVolume(voice);
  // -1 repeats without end and 0 plays once. A clip without data still halts the channel, as it
  // replaces what was playing.
  if (Mix_Chunk* chunk = ChunkOf(clip)) Mix_PlayChannel(voice, chunk, loop ? -1 : 0);
  else Mix_HaltChannel(voice);
}

void MixerAudio::Stop(int voice) {
  if (Valid(voice)) Mix_HaltChannel(voice);
}

void MixerAudio::SetVolume(int voice, float volume) {
  if (!Valid(voice)) return;
  voices_[static_cast<size_t>(voice)].volume = volume;
  ApplyVolume(voice);
}

void MixerAudio::SetMute(int voice, bool muted) {
  if (!Valid(voice)) return;
  // The volume is left as it was, so unmuting brings back the latest one, even if it was set
  // during the mute.
  voices_[static_cast<size_t>(voice)].muted = muted;
  ApplyVolume(voice);
}

void MixerAudio::PlayOneShot(int, const AudioClip& clip, float volume) {
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!chunk) return;
  int channel = Mix_GroupAvailable(kOneShotGroup);
  if (channel < 0) {
    // All 24 one-shot channels are busy, so the one that started first is cut off to make room.
    channel = Mix_GroupOldest(kOneShotGroup);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
  }
  // The volume is set before the sound starts, so that no sample plays too loud.
  Mix_Volume(channel, MixerVolume(volume));
  Mix_PlayChannel(channel, chunk, 0);
}

}  // namespace engine
