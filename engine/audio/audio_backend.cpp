#include "engine/audio/audio_backend.h"

#include <SDL2/SDL.h>

namespace engine {

// Without a device the sound itself is not kept, only its length, read from the
// WAV header (SDL reads WAV files without opening any audio device).
bool AudioBackend::LoadSound(std::string_view wav, std::shared_ptr<void>& data, float& length, std::string& error) {
  SDL_AudioSpec loaded;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &loaded, &buffer, &bytes)) {
    error = SDL_GetError();
    return false;
  }
  SDL_FreeWAV(buffer);
  const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(loaded.format) / 8) * loaded.channels;
  length = frameBytes > 0 && loaded.freq > 0 ? static_cast<float>(bytes) / static_cast<float>(frameBytes * loaded.freq) : 0.0f;
  data.reset();
  return true;
}

}  // namespace engine
