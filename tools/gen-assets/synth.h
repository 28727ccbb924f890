#pragma once
// Sound synthesis for the generated effects and music: oscillators with pitch
// sweeps, envelopes, a one-pole filter, mixing into a buffer (optionally wrapping
// around, for seamless loops) and 16-bit mono WAV files.

#include <functional>
#include <vector>

namespace gen {

inline constexpr int kSampleRate = 22050;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Voice {
  Wave wave = Wave::Sine;
  float seconds = 0.1f;
  float startHz = 440.0f;
  float endHz = 440.0f;       // an exponential sweep from start to end
  float attack = 0.005f;      // seconds
  float decay = 0.05f;        // seconds, after the attack, to the sustain level
  float sustain = 0.6f;
  float release = 0.05f;      // seconds at the end
  float gain = 0.5f;
  float duty = 0.5f;          // square waves
  float vibratoHz = 0.0f;
  float vibratoDepth = 0.0f;  // fraction of the pitch
  float lowpassHz = 0.0f;     // 0: no filter
  unsigned seed = 1;          // noise
};

using Samples = std::vector<float>;

Samples Render(const Voice& voice);
// Adds `sound` at `seconds` into `mix`; with `wrap`, what runs past the end comes
// in again at the start (a loop that joins without a click).
void MixIn(Samples& mix, const Samples& sound, float seconds, float gain = 1.0f, bool wrap = false);
Samples Silence(float seconds);
// Scales the loudest sample to `peak` and softly limits the rest.
void Normalise(Samples& samples, float peak = 0.89f);
std::vector<unsigned char> Wav(const Samples& samples);

// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
float Pitch(int note);

}  // namespace gen
