// soundgen: synthesises the game's sound cues into 16-bit PCM mono WAV files at 44.1 kHz.
// Usage: soundgen [OUT_DIR]   (default assets/sounds)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/platform/file_system.h"
#include "tools/soundgen/sound_cues.h"
#include "tools/soundgen/synth.h"
#include "tools/soundgen/wav_file.h"

// Renders the cues from SoundCues::All in table order, encodes each as WAV at the synthesiser's
// rate and writes it to the output directory, printing length and peak. A thrown standard
// exception ends the run with exit code 1, leaving the remaining cues unwritten. Help exits with
// 0, surplus arguments with 2.
int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
    std::fprintf(stderr, "usage: soundgen [OUT_DIR]   (default assets/sounds)\n");
    return argc > 2 ? 2 : 0;
  }
  const std::string out = argc == 2 ? argv[1] : "assets/sounds";
  try {
    engine::FileSystem::CreateDirectories(out);
    for (const auto& cue : soundgen::SoundCues::All()) {
      auto samples = cue.render();
      int peak = 0;
      // Widened to int so that -32768 would have a positive magnitude. Finish rejects silent
      // mixes, which keeps the logarithm below finite.
      for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
      std::string path = out + "/" + cue.name + ".wav";
      engine::FileSystem::WriteAllBytes(
          path, soundgen::WavFile::EncodeMono16(samples, soundgen::Synth::c_sampleRate));
      std::printf("%-14s %6.0f ms  peak %5.1f dBFS  %s\n", cue.name.c_str(),
                  1000.0 * static_cast<double>(samples.size()) / soundgen::Synth::c_sampleRate,
                  20 * std::log10(peak / 32767.0), path.c_str());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "soundgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
