// The cue recipes: soft sines and triangles with short envelopes, levels well under full scale.
#include "tools/soundgen/sound_cues.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/synth.h"

namespace soundgen {
namespace {

// Equal temperament from A4 = 440 Hz; n in semitones from A4.
double Note(int n) { return 440.0 * std::pow(2.0, n / 12.0); }
// Semitone offsets to pass through Note, not frequencies: C5 = 3 gives 440 * 2^(3/12), about 523
// Hz, and A2 = -24 gives 110 Hz.
constexpr int A2 = -24, C3 = -21, F2 = -28, G2 = -26, A3 = -12, B3 = -10, G3 = -14, F3 = -16;
constexpr int C4 = -9, D4 = -7, E4 = -5, Eb4 = -6, Bb3 = -11, F4 = -4, G4 = -2, A4 = 0, B4 = 2;
constexpr int C5 = 3, D5 = 5, E5 = 7, F5 = 8, G5 = 10, A5 = 12, B5 = 14, C6 = 15, E6 = 19;

using Tone = Synth::Tone;
using Noise = Synth::Noise;

// Base voice for the recipes: steady pitch, quick attack, exponential decay. Callers adjust the
// returned Tone before adding it, since Synth::Add renders it at once.
Tone Pluck(double start, double duration, double freq, double amp, double decay) {
  Tone t;
  t.start = start;
  t.duration = duration;
  t.freqStart = freq;
  t.amp = amp;
  t.attack = 0.004;
  t.decay = decay;
  // Capped at half the duration so short notes keep room before the fall: a 0.05 s note gets 0.025
  // s instead of 0.08 s.
  t.release = std::min(0.08, duration / 2);
  t.harmonics = Synth::Warm();
  return t;
}

// A Pluck whose pitch moves from `from` to `to` over its whole duration. Both are in Hz, so note
// offsets must go through Note first.
Tone Glide(double start, double duration, double from, double to, double amp, double decay) {
  Tone t = Pluck(start, duration, from, amp, decay);
  t.freqEnd = to;
  t.attack = 0.006;
  return t;
}

// Two layers starting together: a bright falling tick and a lower body at half its amplitude.
std::vector<int16_t> ButtonClick() {
  Synth s(0.06);
  Tone tick = Glide(0, 0.055, 1200, 1000, 1.0, 0.012);
  tick.attack = 0.002;
  tick.harmonics = {1.0, 0.1};
  s.Add(tick);
  Tone body = Pluck(0, 0.05, 660, 0.5, 0.015);
  body.attack = 0.002;
  s.Add(body);
  // Finish rescales the whole mix, so amplitudes in a recipe set only the balance between voices.
  // Loudness comes from this argument: -12 dBFS is a peak of about 0.251 of full scale, or 8231.
  return s.Finish(-12);
}

// Two notes falling five semitones, about 311 to 233 Hz. The second enters at 0.12 s, 30 ms before
// the first ends, and finishes exactly at the buffer's 0.32 s.
std::vector<int16_t> Error() {
  Synth s(0.32);
  Tone first = Pluck(0, 0.15, Note(Eb4), 1.0, 0.07);
  first.harmonics = Synth::Triangle();
  first.attack = 0.006;
  s.Add(first);
  Tone second = Pluck(0.12, 0.2, Note(Bb3), 1.0, 0.09);
  second.harmonics = Synth::Triangle();
  second.attack = 0.006;
  s.Add(second);
  return s.Finish(-8);
}

// Rises in two overlapping glides, the second quieter and continuing from G5 to C6. It ends at
// 0.23 s, inside the 0.24 s buffer; without wrap, anything later would be cut off.
std::vector<int16_t> WindowOpen() {
  Synth s(0.24);
  s.Add(Glide(0, 0.2, Note(C5), Note(G5), 1.0, 0.08));
  s.Add(Glide(0.05, 0.18, Note(G5), Note(C6), 0.5, 0.06));
  return s.Finish(-10);
}

// WindowOpen's intervals played downwards.
std::vector<int16_t> WindowClose() {
  Synth s(0.22);
  s.Add(Glide(0, 0.2, Note(G5), Note(C5), 1.0, 0.07));
  s.Add(Glide(0.03, 0.16, Note(C6), Note(G5), 0.4, 0.05));
  return s.Finish(-10);
}

std::vector<int16_t> Win() {
  const double length = 1.2;
  Synth s(length);
  const int arpeggio[] = {C5, E5, G5, C6};
  for (int i = 0; i < 4; ++i) {
    double start = 0.1 * i;
    // Each note lasts until the end of the buffer, so the staggered starts build up a chord whose
    // notes all stop together at 1.2 s.
    Tone note = Pluck(start, length - start, Note(arpeggio[i]), i == 3 ? 0.8 : 1.0, 0.35);
    note.release = 0.25;
    s.Add(note);
  }
  for (int n : {C5, E5, G5}) {
    // The sustained chord enters at 0.3 s, together with the arpeggio's last note; its slow attack
    // hides the entry.
    Tone pad = Pluck(0.3, length - 0.3, Note(n), 0.25, 0.5);
    pad.attack = 0.05;
    pad.release = 0.4;
    s.Add(pad);
  }
  s.Add(Pluck(0.45, 0.5, Note(E6), 0.25, 0.2));
  return s.Finish(-4);
}

std::vector<int16_t> NoteEntry() {
  Synth s(0.07);
  // Doubling a frequency raises it an octave, so this glides from about 2093 to 1976 Hz without
  // needing constants for those notes.
  Tone tap = Glide(0, 0.06, Note(C6) * 2, Note(B5) * 2, 0.6, 0.01);
  tap.attack = 0.0015;
  tap.harmonics = {1.0};
  s.Add(tap);
  Noise scratch;
  scratch.duration = 0.04;
  scratch.amp = 0.25;
  scratch.attack = 0.001;
  scratch.release = 0.03;
  scratch.cutoffHz = 4000;
  scratch.seed = 7;
  s.Add(scratch);
  return s.Finish(-16);
}

std::vector<int16_t> ValueEntry() {
  Synth s(0.1);
  // 880 Hz down to 740 Hz, a drop of three semitones.
  Tone pop = Glide(0, 0.09, Note(A5), 740, 1.0, 0.025);
  pop.attack = 0.003;
  s.Add(pop);
  s.Add(Pluck(0, 0.05, Note(A5) * 2, 0.2, 0.01));
  return s.Finish(-11);
}

// The second note starts 10 ms before the first ends, so their envelopes overlap without a gap.
// The arguments are semitone offsets, not Hz.
std::vector<int16_t> TwoNotes(int first, int second) {
  Synth s(0.16);
  s.Add(Pluck(0, 0.07, Note(first), 1.0, 0.03));
  s.Add(Pluck(0.06, 0.1, Note(second), 1.0, 0.04));
  return s.Finish(-12);
}

std::vector<int16_t> NotesOn() { return TwoNotes(E5, B5); }
std::vector<int16_t> NotesOff() { return TwoNotes(B5, E5); }

std::vector<int16_t> Undo() {
  Synth s(0.17);
  Tone swoop = Glide(0, 0.16, Note(A5), Note(D5), 1.0, 0.06);
  swoop.harmonics = Synth::Triangle();
  swoop.release = 0.05;
  s.Add(swoop);
  return s.Finish(-12);
}

std::vector<int16_t> Erase() {
  Synth s(0.19);
  Noise rub;
  rub.duration = 0.18;
  // The low-pass also lowers the noise level, so changing the cutoff shifts the balance against
  // the tone below.
  rub.cutoffHz = 1800;
  rub.attack = 0.015;
  rub.release = 0.1;
  rub.seed = 11;
  s.Add(rub);
  s.Add(Glide(0, 0.15, Note(G4), Note(E4), 0.35, 0.05));
  return s.Finish(-13);
}

// Eight seconds at 120 beats a minute: C - Am - F - G, a pad, a bass note and an eighth-note arpeggio
// per chord. Rendered with wrap-around so the tails of the last chord sound under the first.
std::vector<int16_t> MusicLoop() {
  const double chordLength = 2.0, eighth = 0.25;
  Synth s(4 * chordLength, true);
  struct Chord {
    int bass;
    int pad[3];
    int arpeggio[8];
  };
  // The rows are bass, pad and arpeggio as semitone offsets. Each arpeggio needs eight entries to
  // fill its 2 s chord in 0.25 s steps.
  const Chord chords[] = {
      {C3, {C4, E4, G4}, {C5, G5, E5, G5, C6, G5, E5, G5}},
      {A2, {A3, C4, E4}, {A4, E5, C5, E5, A5, E5, C5, E5}},
      {F2, {F3, A3, C4}, {F4, C5, A4, C5, F5, C5, A4, C5}},
      {G2, {G3, B3, D4}, {G4, D5, B4, D5, G5, D5, B4, D5}},
  };
  for (int c = 0; c < 4; ++c) {
    const Chord& chord = chords[c];
    const double start = c * chordLength;
    Tone bass = Pluck(start, 1.9, Note(chord.bass), 0.4, 0.8);
    bass.attack = 0.02;
    bass.release = 0.3;
    bass.harmonics = {1.0, 0.25, 0.05};
    s.Add(bass);
    for (int n : chord.pad) {
      // Lasts 0.4 s into the next chord, so its release crosses the next pad's attack. The last
      // pad runs from 6.0 to 8.4 s and wraps onto the first 0.4 s. Zero decay holds the level
      // between attack and release.
      Tone pad = Pluck(start, chordLength + 0.4, Note(n), 0.12, 0);
      pad.attack = 0.5;
      pad.release = 0.6;
      pad.harmonics = {1.0, 0.1};
      pad.vibratoHz = 5;
      pad.vibratoCents = 4;
      s.Add(pad);
    }
    for (int i = 0; i < 8; ++i) {
      // Steps 0 and 4 are accented. Notes outlast their 0.25 s step and overlap; the final one
      // starts at 7.75 s and wraps until 0.35 s.
      Tone note = Pluck(start + i * eighth, 0.6, Note(chord.arpeggio[i]), i % 4 == 0 ? 0.4 : 0.3, 0.18);
      note.release = 0.1;
      s.Add(note);
    }
  }
  return s.Finish(-14);
}

}  // namespace

// Built once on first use; the entries hold function pointers, so nothing is synthesised until
// render is called. Names must stay unique because main turns them into file paths. The loop flag
// is separate from the wrap argument inside the recipe, so the two must be kept in agreement.
const std::vector<SoundCues::Cue>& SoundCues::All() {
  static const std::vector<Cue> cues = {
      {"button_click", false, ButtonClick},
      {"error", false, Error},
      {"window_open", false, WindowOpen},
      {"window_close", false, WindowClose},
      {"win", false, Win},
      {"note_entry", false, NoteEntry},
      {"value_entry", false, ValueEntry},
      {"notes_on", false, NotesOn},
      {"notes_off", false, NotesOff},
      {"undo", false, Undo},
      {"erase", false, Erase},
      {"music_loop", true, MusicLoop},
  };
  return cues;
}

}  // namespace soundgen
