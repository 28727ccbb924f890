#pragma once
// Sound for the running engine: the backend that audio sources play through, and
// clips read from files.

#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"

namespace engine {

class Engine;
class RecordingAudio;

enum class AudioOutput {
  Device,  // SDL2_mixer on the default device; silent, with a log line, when none opens
  Silent,  // nothing is played (the headless program)
};

namespace Audio {

void Install(Engine& engine, AudioOutput output);
// A backend that records every request, for tests; it lives until the engine shuts down.
RecordingAudio& InstallRecording(Engine& engine);

// The installed backend (silent until one is installed).
AudioBackend& Backend();
bool IsDeviceOpen();

// A clip from a sound file, named after the file without its extension; null with an
// error line when the file cannot be read.
AudioClipRef LoadClip(const std::string& path);
// A clip without sound data (it plays silently, for its length).
AudioClipRef MakeClip(std::string name, float length);

}  // namespace Audio
}  // namespace engine
