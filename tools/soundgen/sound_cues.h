// The game's sound cues, each a recipe for the synthesiser: the interface cues (click, error, window open
// and close, win), the board's cues (note and value entry, notes on and off, undo, erase) and a music loop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

class SoundCues {
 public:
  struct Cue {
    std::string name;  // file name without ".wav"
    bool isLoop;       // loops join end to start instead of fading to silence
    std::vector<int16_t> (*render)();
  };

  // Every cue, in a fixed order.
  static const std::vector<Cue>& All();
};

}  // namespace soundgen
