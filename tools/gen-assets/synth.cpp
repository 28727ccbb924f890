/*
 * Turns voice settings into mono float samples and packs finished buffers as 16-bit WAV bytes.
 * Render sends an oscillator through a low-pass filter and then an envelope, and MixIn adds the
 * result into a shared buffer. Normalise belongs after the last MixIn, since it scales by the
 * loudest sample of the whole mix, and Wav comes last.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "raster.h"

namespace gen {
namespace {
constexpr double kTau = 6.283185307179586;
}

float Pitch(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

Samples Render(const Voice& v) {
  const int count = std::max(1, static_cast<int>(v.seconds * kSampleRate));
  Samples out(static_cast<size_t>(count));
  Random noise(v.seed);
  double phase = 0.0;
  float filtered = 0.0f;
  // Share of the distance to the new sample that the filter covers per step: about 0.33 for 1400
  // Hz, while 1 passes the signal unchanged.
  float alpha = v.lowpassHz > 0.0f
                    ? 1.0f - std::exp(-static_cast<float>(kTau) * v.lowpassHz / static_cast<float>(kSampleRate))
                    : 1.0f;
  for (int i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(kSampleRate);
    float u = static_cast<float>(i) / static_cast<float>(count);
    // Equal times give equal ratios: halfway from 660 to 1320 Hz is about 933 Hz. The start must
    // not be zero, even for noise.
    float hz = v.startHz * std::pow(v.endHz / v.startHz, u);
    if (v.vibratoHz > 0.0f) hz *= 1.0f + v.vibratoDepth * std::sin(static_cast<float>(kTau) * v.vibratoHz * t);
    // Adding up the phase keeps the wave continuous while the pitch moves; only the fraction of a
    // cycle is kept.
    phase += hz / kSampleRate;
    phase -= std::floor(phase);
    float p = static_cast<float>(phase);
    float s = 0.0f;
    switch (v.wave) {
      case Wave::Sine: s = std::sin(static_cast<float>(kTau) * p); break;
      case Wave::Triangle: s = 4.0f * std::abs(p - 0.5f) - 1.0f; break;
      case Wave::Square: s = p < v.duty ? 0.8f : -0.8f; break;
      case Wave::Saw: s = 2.0f * p - 1.0f; break;
      case Wave::Noise: s = noise.Value() * 2.0f - 1.0f; break;
    }
    filtered += alpha * (s - filtered);
    float env;
    // A zero attack or decay skips its branch, so neither divides by zero.
    if (t < v.attack) env = t / v.attack;
    else if (t < v.attack + v.decay) env = 1.0f - (1.0f - v.sustain) * (t - v.attack) / v.decay;
    else env = v.sustain;
    float left = v.seconds - t;
    // Multiplies whatever level was reached, so a note too short for its decay still fades out.
    if (left < v.release) env *= std::max(0.0f, left / v.release);
    out[static_cast<size_t>(i)] = filtered * env * v.gain;
  }
  return out;
}

void MixIn(Samples& mix, const Samples& sound, float seconds, float gain, bool wrap) {
  auto start = static_cast<size_t>(std::max(0.0f, seconds) * kSampleRate);
  for (size_t i = 0; i < sound.size(); ++i) {
    size_t at = start + i;
    if (at >= mix.size()) {
      // Wrapping needs a buffer already cut to the loop length; the empty test avoids a modulo by
      // zero.
      if (!wrap || mix.empty()) {
        mix.resize(at + 1, 0.0f);
      } else {
        at %= mix.size();
      }
    }
    mix[at] += sound[i] * gain;
  }
}

Samples Silence(float seconds) { return Samples(static_cast<size_t>(seconds * kSampleRate), 0.0f); }

void Normalise(Samples& samples, float peak) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  // Silence stays as it is, avoiding a division by zero.
  if (loudest <= 0.0f) return;
  float k = peak / loudest;
  // A gentle curve keeps the peak at `peak` and rounds off the loud parts.
  for (float& s : samples) s = std::tanh(s * k * 1.5f) / std::tanh(1.5f * peak) * peak;
}

std::vector<unsigned char> Wav(const Samples& samples) {
  std::vector<unsigned char> out;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
  };
  auto bytes = static_cast<uint32_t>(samples.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // Counts everything after this field: 36 header bytes plus the samples.
  u32(36 + bytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kSampleRate);
  u32(kSampleRate * 2);
  u16(2);
  u16(16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  u32(bytes);
  for (float s : samples) {
    // Clamping first keeps the rounded value within 16 bits.
    auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    u16(static_cast<uint16_t>(v));
  }
  return out;
}

}  // namespace gen
