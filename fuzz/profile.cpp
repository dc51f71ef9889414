// The profile file: any text is read or refused with a FormatException, and a profile that was read
// writes back to a text that reads to the very same profile.
#include "core/data/json_reader.h"
#include "engine/core/exception.h"
#include "engine/text/time_zone.h"
#include "fuzz_support.h"
#include "sudoku/profile/player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Marvolt::Sudoku::Profile::Player;
  static const engine::TimeZone zone = engine::TimeZone::Utc();
  std::unique_ptr<Player> player;
  try {
    player = Player::FromJson(fuzzing::Text(data, size), zone);
  } catch (const engine::FormatException&) {
    return 0;
  }
  if (!player) return 0;
  std::string written = player->ToJson(zone);
  auto again = Player::FromJson(written, zone);
  fuzzing::Require(again != nullptr && again->ToJson(zone) == written);
  return 0;
}
