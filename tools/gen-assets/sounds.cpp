// The sound effects by id (the sound-effect table of the game; ids 5, 6, 9 and 14
// are spares) and three music loops: the menu tune and two match tunes.

#include <string>

#include "output.h"
#include "synth.h"

namespace gen {
namespace {

// Builds one effect by laying rendered voices over each other at their start times in seconds,
// then levelling the sum. The buffer starts empty and MixIn lengthens it as needed, so an effect
// lasts until its latest voice ends; case 7 sizes its buffer first because it wraps. The
// designated initialisers must keep the field order of Voice or they do not compile.
Samples Effect(int id) {
  Samples mix;
  switch (id) {
    case 0:  // pickup: a quick rising blip
      // The main blip climbs one octave. The quieter triangle below runs an octave above it,
      // enters 0.01 s later and ends at 0.10 s, inside the main blip's 0.11 s.
      MixIn(mix, Render({.wave = Wave::Sine, .seconds = 0.11f, .startHz = 660, .endHz = 1320, .attack = 0.003f,
                         .decay = 0.06f, .sustain = 0.3f, .release = 0.04f, .gain = 0.7f}), 0);
      MixIn(mix, Render({.wave = Wave::Triangle, .seconds = 0.09f, .startHz = 1320, .endHz = 2640, .attack = 0.003f,
                         .decay = 0.05f, .sustain = 0.2f, .release = 0.03f, .gain = 0.25f}), 0.01f);
      break;
    case 1:  // ghost food: two soft wobbling bubbles
      // The first bubble sweeps 700 to 1100 Hz, the second 1000 to 1500 Hz. The second enters at
      // 0.07 s, just as the 0.05 s release of the first begins, so they blend.
      for (int i = 0; i < 2; ++i)
        MixIn(mix, Render({.wave = Wave::Sine, .seconds = 0.12f, .startHz = 700.0f + 300.0f * i, .endHz = 1100.0f + 400.0f * i,
                           .attack = 0.01f, .decay = 0.05f, .sustain = 0.4f, .release = 0.05f, .gain = 0.55f,
                           .vibratoHz = 30, .vibratoDepth = 0.04f}), 0.07f * i);
      break;
    case 2:  // wheel tick
      // Noise takes its samples from the seeded generator and ignores pitch, so no frequencies are
      // given. The same seed gives the same tick on every run.
      MixIn(mix, Render({.wave = Wave::Noise, .seconds = 0.02f, .attack = 0.0005f, .decay = 0.01f, .sustain = 0.1f,
                         .release = 0.008f, .gain = 0.5f, .lowpassHz = 6000, .seed = 2}), 0);
      MixIn(mix, Render({.wave = Wave::Sine, .seconds = 0.03f, .startHz = 2400, .endHz = 1800, .attack = 0.001f,
                         .decay = 0.02f, .sustain = 0.1f, .release = 0.01f, .gain = 0.45f}), 0);
      break;
    case 3:  // booster used: a bright rising sweep with a sparkle
      MixIn(mix, Render({.wave = Wave::Saw, .seconds = 0.35f, .startHz = 220, .endHz = 880, .attack = 0.02f,
                         .decay = 0.2f, .sustain = 0.5f, .release = 0.12f, .gain = 0.35f, .lowpassHz = 2500}), 0);
      // The sparkles are notes 84, 88 and 92, starting at 0.15, 0.21 and 0.27 s. The last one ends
      // at 0.39 s and so lengthens the effect past the 0.35 s sweep.
      for (int i = 0; i < 3; ++i)
        MixIn(mix, Render({.wave = Wave::Sine, .seconds = 0.12f, .startHz = Pitch(84 + 4 * i), .endHz = Pitch(84 + 4 * i),
                           .attack = 0.003f, .decay = 0.06f, .sustain = 0.3f, .release = 0.05f, .gain = 0.3f}),
              0.15f + 0.06f * i);
      break;
    case 4:  // a snake dies nearby: a soft thump
      MixIn(mix, Render({.wave = Wave::Sine, .seconds = 0.45f, .startHz = 110, .endHz = 38, .attack = 0.002f,
                         .decay = 0.2f, .sustain = 0.3f, .release = 0.2f, .gain = 0.9f}), 0);
      MixIn(mix, Render({.wave = Wave::Noise, .seconds = 0.4f, .attack = 0.002f, .decay = 0.15f, .sustain = 0.2f,
                         .release = 0.2f, .gain = 0.5f, .lowpassHz = 900, .seed = 4}), 0);
      break;
    case 5:  // spare: a pop
      MixIn(mix, Render({.wave = Wave::Sine, .seconds = 0.08f, .startHz = 500, .endHz = 220, .attack = 0.002f,
                         .decay = 0.04f, .sustain = 0.3f, .release = 0.03f, .gain = 0.7f}), 0);
      break;
    case 6:  // spare: a chime
      // Both notes, seven semitones apart, start together and ring through one long decay.
      for (int note : {84, 91})
        MixIn(mix, Render({.wave = Wave::Sine, .seconds = 0.6f, .startHz = Pitch(note), .endHz = Pitch(note),
                           .attack = 0.003f, .decay = 0.5f, .sustain = 0.05f, .release = 0.1f, .gain = 0.35f}), 0);
      break;
    case 7: {  // boost loop: a steady airy whoosh with a low hum, joined end to start
      // Each layer runs 0.1 s longer than the loop, fading out over what wraps onto
      // its fading-in start, so the join is a cross-fade.
      mix = Silence(0.5f);
      // At 22050 samples a second the loop holds 11025 samples and this layer 13230, so the last
      // 2205 wrap onto the start. Attack and release are both 0.1 s and the sustain is 1, so the
      // two fades add up to 1 across the join. Without the wrap flag the buffer would grow to 0.6
      // s and the seam would be lost.
      MixIn(mix, Render({.wave = Wave::Noise, .seconds = 0.6f, .attack = 0.1f, .decay = 0.001f, .sustain = 1.0f,
                         .release = 0.1f, .gain = 0.35f, .lowpassHz = 1400, .seed = 7}), 0, 1.0f, true);
      // At 110 Hz the 0.5 s loop holds exactly 55 cycles, so the wrapped tail meets the start in
      // phase. A new pitch or loop length should keep a whole number of cycles, or the hum will
      // partly cancel in the cross-fade.
      MixIn(mix, Render({.wave = Wave::Saw, .seconds = 0.6f, .startHz = 110, .endHz = 110, .attack = 0.1f,
                         .decay = 0.001f, .sustain = 1.0f, .release = 0.1f, .gain = 0.18f, .lowpassHz = 400}), 0, 1.0f, true);
      break;
    }
    case 8:  // boost start: a short whoosh
      MixIn(mix, Render({.wave = Wave::Noise, .seconds = 0.3f, .attack = 0.05f, .decay = 0.1f, .sustain = 0.5f,
                         .release = 0.12f, .gain = 0.6f, .lowpassHz = 3000, .seed = 8}), 0);
      MixIn(mix, Render({.wave = Wave::Sine, .seconds = 0.25f, .startHz = 300, .endHz = 700, .attack = 0.02f,
                         .decay = 0.1f, .sustain = 0.4f, .release = 0.1f, .gain = 0.3f}), 0);
      break;
    case 9:  // spare: a blip
      // A duty of 0.25 holds the wave high for a quarter of each cycle.
      MixIn(mix, Render({.wave = Wave::Square, .seconds = 0.05f, .startHz = 1200, .endHz = 1200, .attack = 0.002f,
                         .decay = 0.02f, .sustain = 0.4f, .release = 0.02f, .gain = 0.3f, .duty = 0.25f, .lowpassHz = 5000}), 0);
      break;
    case 10:  // click
      MixIn(mix, Render({.wave = Wave::Sine, .seconds = 0.04f, .startHz = 1100, .endHz = 700, .attack = 0.001f,
                         .decay = 0.02f, .sustain = 0.2f, .release = 0.015f, .gain = 0.7f}), 0);
      MixIn(mix, Render({.wave = Wave::Noise, .seconds = 0.008f, .attack = 0.0005f, .decay = 0.004f, .sustain = 0.2f,
                         .release = 0.003f, .gain = 0.25f, .lowpassHz = 8000, .seed = 10}), 0);
      break;
    case 11:  // bought: a cheerful arpeggio
      // Notes start every 0.07 s and the first three last 0.1 s, so neighbours overlap by 0.03 s.
      // The last is held for 0.35 s, giving 0.56 s in all.
      for (int i = 0; i < 4; ++i) {
        const int notes[] = {72, 76, 79, 84};
        int note = notes[i];
        MixIn(mix, Render({.wave = Wave::Triangle, .seconds = i == 3 ? 0.35f : 0.1f, .startHz = Pitch(note),
                           .endHz = Pitch(note), .attack = 0.003f, .decay = 0.06f, .sustain = 0.5f, .release = 0.06f,
                           .gain = 0.5f}), 0.07f * i);
      }
      break;
    case 12:  // refused: two low buzzes
      // Each buzz lasts 0.11 s but they start 0.15 s apart, leaving 0.04 s of silence, which MixIn
      // fills with zeros as it grows the buffer.
      for (int i = 0; i < 2; ++i)
        MixIn(mix, Render({.wave = Wave::Square, .seconds = 0.11f, .startHz = 185, .endHz = 175, .attack = 0.004f,
                           .decay = 0.03f, .sustain = 0.7f, .release = 0.03f, .gain = 0.4f, .lowpassHz = 1800}), 0.15f * i);
      break;
    case 13:  // prize: a rising fanfare and a shimmer
      // The last of the five notes starts at 0.32 s and is held until 0.92 s, underneath the
      // shimmer.
      for (int i = 0; i < 5; ++i) {
        const int notes[] = {67, 72, 76, 79, 84};
        int note = notes[i];
        MixIn(mix, Render({.wave = Wave::Triangle, .seconds = i == 4 ? 0.6f : 0.12f, .startHz = Pitch(note),
                           .endHz = Pitch(note), .attack = 0.004f, .decay = 0.08f, .sustain = 0.55f, .release = 0.1f,
                           .gain = 0.5f}), 0.08f * i);
      }
      // Stepping by 5 modulo 12 scatters the pitches without a repeat: the offsets are 0, 5, 10,
      // 3, 8, 1, 6, 11 semitones above note 91. The shimmer runs from 0.35 to 0.80 s.
      for (int i = 0; i < 8; ++i)
        MixIn(mix, Render({.wave = Wave::Sine, .seconds = 0.1f, .startHz = Pitch(91 + (i * 5) % 12),
                           .endHz = Pitch(91 + (i * 5) % 12), .attack = 0.002f, .decay = 0.05f, .sustain = 0.2f,
                           .release = 0.04f, .gain = 0.18f}), 0.35f + 0.05f * i);
      break;
    case 14:  // spare: a level-up sweep
      MixIn(mix, Render({.wave = Wave::Square, .seconds = 0.4f, .startHz = 330, .endHz = 1320, .attack = 0.01f,
                         .decay = 0.2f, .sustain = 0.5f, .release = 0.15f, .gain = 0.25f, .duty = 0.3f, .lowpassHz = 3000}), 0);
      break;
    case 15:  // timer warning: a clear beep
      MixIn(mix, Render({.wave = Wave::Sine, .seconds = 0.18f, .startHz = 880, .endHz = 880, .attack = 0.004f,
                         .decay = 0.05f, .sustain = 0.7f, .release = 0.05f, .gain = 0.6f}), 0);
      // A faint square at the same pitch and with the same envelope adds overtones to the sine.
      MixIn(mix, Render({.wave = Wave::Square, .seconds = 0.18f, .startHz = 880, .endHz = 880, .attack = 0.004f,
                         .decay = 0.05f, .sustain = 0.7f, .release = 0.05f, .gain = 0.12f, .lowpassHz = 3000}), 0);
      break;
    // An id without a case of its own also lands here.
    default:  // 16, match end: a falling phrase settling on a chord
      for (int i = 0; i < 3; ++i) {
        const int notes[] = {79, 76, 72};
        int note = notes[i];
        MixIn(mix, Render({.wave = Wave::Triangle, .seconds = 0.16f, .startHz = Pitch(note), .endHz = Pitch(note),
                           .attack = 0.004f, .decay = 0.08f, .sustain = 0.6f, .release = 0.06f, .gain = 0.5f}), 0.15f * i);
      }
      // The chord enters at 0.45 s, while the last falling note, which ends at 0.46 s, is fading
      // out.
      for (int note : {60, 64, 67, 72})
        MixIn(mix, Render({.wave = Wave::Triangle, .seconds = 0.9f, .startHz = Pitch(note), .endHz = Pitch(note),
                           .attack = 0.01f, .decay = 0.3f, .sustain = 0.5f, .release = 0.4f, .gain = 0.3f}), 0.45f);
      break;
  }
  // The gains above therefore set only the balance between layers; the final level is decided
  // here, lower for the boost loop.
  Normalise(mix, id == 7 ? 0.6f : 0.85f);
  return mix;
}

// --- Music ---------------------------------------------------------------------------------

struct Song {
  // Quarter-note beats, four to a bar.
  float beatsPerMinute;
  // Used by the melody alone, for its passing notes and its ending; the bass follows the chords.
  int root;                  // MIDI note of the key
  // The first note of each triad must be its root, because the bass is taken from it.
  int chords[8][3];          // one triad (MIDI notes) per bar
  unsigned seed;             // the melody's choices
  Wave lead;
  bool drivingBass;          // eighth notes instead of half notes
  // How late the off-beat hats and melody notes come, as a fraction of a beat. At 120 beats a
  // minute, 0.08 moves an off-beat from 0.25 to 0.29 s; the bass stays straight.
  float swing;
};

// Renders eight bars of pad, bass, drums and melody into one loop. The melody is the only user of
// the random generator, and its draws follow one another through all the bars, so an added or
// removed draw changes every later choice in the tune.
Samples Compose(const Song& song) {
  const float beat = 60.0f / song.beatsPerMinute;
  const int bars = 8;
  // The full length is set before anything is mixed, since wrapping folds notes back by the
  // buffer's current size. At 120 beats a minute this is 16 s.
  Samples mix = Silence(bars * 4 * beat);
  Random random(song.seed);
  for (int bar = 0; bar < bars; ++bar) {
    const int* chord = song.chords[bar];
    float barStart = static_cast<float>(bar) * 4 * beat;
    // A soft pad holds the chord.
    for (int k = 0; k < 3; ++k)
      MixIn(mix, Render({.wave = Wave::Triangle, .seconds = 4 * beat, .startHz = Pitch(chord[k]), .endHz = Pitch(chord[k]),
                         .attack = 0.08f, .decay = 0.5f, .sustain = 0.6f, .release = 0.3f, .gain = 0.09f,
                         .vibratoHz = 5, .vibratoDepth = 0.003f}),
            barStart, 1.0f, true);
    // Bass on the chord's root, two octaves down.
    int bass = chord[0] - 24;
    int steps = song.drivingBass ? 8 : 2;
    for (int s = 0; s < steps; ++s) {
      float length = 4 * beat / static_cast<float>(steps);
      // In a driving bar the 4th and 8th notes jump up a fifth (7 semitones).
      int note = song.drivingBass && s % 4 == 3 ? bass + 7 : bass;
      MixIn(mix, Render({.wave = Wave::Triangle, .seconds = length * 0.9f, .startHz = Pitch(note), .endHz = Pitch(note),
                         .attack = 0.005f, .decay = 0.08f, .sustain = 0.7f, .release = 0.05f, .gain = 0.32f}),
            barStart + length * static_cast<float>(s), 1.0f, true);
    }
    // Drums: kick on 1 and 3, snare on 2 and 4, hats on the eighths.
    for (int b = 0; b < 4; ++b) {
      float at = barStart + beat * static_cast<float>(b);
      if (b % 2 == 0)
        MixIn(mix, Render({.wave = Wave::Sine, .seconds = 0.18f, .startHz = 140, .endHz = 45, .attack = 0.001f,
                           .decay = 0.1f, .sustain = 0.2f, .release = 0.06f, .gain = 0.5f}), at, 1.0f, true);
      else
        MixIn(mix, Render({.wave = Wave::Noise, .seconds = 0.14f, .attack = 0.001f, .decay = 0.06f, .sustain = 0.2f,
                           .release = 0.06f, .gain = 0.16f, .lowpassHz = 5000, .seed = 31}), at, 1.0f, true);
      // The fixed seed makes all the hats sound alike; the second of each pair falls on the
      // off-beat and takes the swing.
      for (int h = 0; h < 2; ++h)
        MixIn(mix, Render({.wave = Wave::Noise, .seconds = 0.03f, .attack = 0.001f, .decay = 0.01f, .sustain = 0.2f,
                           .release = 0.015f, .gain = 0.07f, .lowpassHz = 9000, .seed = 17}),
              at + beat * (h ? 0.5f + song.swing : 0.0f), 1.0f, true);
    }
    // The melody: chord tones and passing notes on eighths, with rests, ending on the root.
    for (int e = 0; e < 8; ++e) {
      // The last two eighths of the tune both play the root. The final one starts 3.5 beats into
      // the bar and lasts a whole beat, so its tail wraps into the start of the loop.
      bool last = bar == bars - 1 && e >= 6;
      // About three in ten eighths are rests. A rest uses one draw, and the closing notes use
      // none.
      if (!last && random.Value() < 0.3f) continue;
      int note;
      if (last) {
        note = song.root + 12;
      } else {
        // Seven in ten notes are chord tones, chosen by a further draw; the % 3 keeps the index in
        // range should the draw be exactly 1. The others lie 2, 5 or 9 semitones above the root,
        // chosen by position in the bar. Both kinds sound an octave up.
        float pick = random.Value();
        const int passing[] = {2, 5, 9};
        note = pick < 0.7f ? chord[static_cast<int>(random.Value() * 3) % 3] + 12 : song.root + 12 + passing[e % 3];
      }
      float at = barStart + beat * 0.5f * static_cast<float>(e) + (e % 2 ? song.swing * beat : 0.0f);
      // 0.45 of a beat is a little less than an eighth, which separates the notes when there is no
      // swing.
      float length = beat * (last ? 1.0f : 0.45f);
      MixIn(mix, Render({.wave = song.lead, .seconds = length, .startHz = Pitch(note), .endHz = Pitch(note),
                         .attack = 0.006f, .decay = 0.08f, .sustain = 0.5f, .release = 0.08f, .gain = 0.2f,
                         .duty = 0.25f, .vibratoHz = 6, .vibratoDepth = 0.004f, .lowpassHz = 3500}),
            at, 1.0f, true);
    }
  }
  Normalise(mix, 0.7f);
  return mix;
}

// The values follow the field order of Song. The position in the table becomes the number in the
// file name, so reordering the rows renames the tunes.
const Song kSongs[] = {
    // The menu: a calm, sunny C major.
    {104, 60, {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}, {53, 57, 60}, {55, 59, 62}},
     11, Wave::Triangle, false, 0.0f},
    // A match: an upbeat A minor with a driving bass.
    {128, 57, {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 56, 59}},
     23, Wave::Square, true, 0.0f},
    // A match: a bouncy F major with a swing.
    {120, 53, {{53, 57, 60}, {58, 62, 65}, {55, 58, 62}, {60, 64, 67}, {53, 57, 60}, {50, 53, 57}, {58, 62, 65}, {60, 64, 67}},
     37, Wave::Square, true, 0.08f},
};

}  // namespace

// The bound goes with the switch in Effect: an id past 16 without its own case would be written as
// another copy of the match-end sound.
void SynthesiseSounds(Output& out) {
  for (int id = 0; id <= 16; ++id) out.File("sounds/sfx_" + std::to_string(id) + ".wav", Wav(Effect(id)));
}

// The count must match kSongs; a new row is written only once this bound is raised.
void ComposeMusic(Output& out) {
  for (int n = 0; n < 3; ++n) out.File("sounds/music_" + std::to_string(n) + ".wav", Wav(Compose(kSongs[n])));
}

}  // namespace gen
