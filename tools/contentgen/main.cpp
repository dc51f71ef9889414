// contentgen: writes the shipped fallback configurations, or lists the month cups to be drawn.
// Run without arguments for the usage.
#include <cstdio>
#include <exception>
#include <string>

#include "engine/platform/file_system.h"
#include "tools/contentgen/daily_calendar.h"
#include "tools/contentgen/puzzle_events.h"

namespace {

// Picks one of two commands by the first argument: one writes both configuration documents into a
// folder, the other prints a line per cup. Both use DailyCalendar::Shipped(), so the list covers
// the same months as the daily document. Whatever matches neither command falls through to the
// usage and exit code 2.
constexpr const char* kUsage =
    "usage:\n"
    "  contentgen write [--dir DIR]   write DIR/dailyConfig.json and DIR/puzzleConfig.json\n"
    "                                 (default assets/resources)\n"
    "  contentgen cups                list the month cups: picture name and description\n";

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  try {
    if (command == "write") {
      std::string dir = "assets/resources";
      for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // A "--dir" without a value fails this test too, and the usage is printed before any file
        // is written.
        if (arg == "--dir" && i + 1 < argc) {
          dir = argv[++i];
        } else {
          std::fputs(kUsage, stderr);
          return 2;
        }
      }
      engine::FileSystem::WriteAllText(dir + "/dailyConfig.json",
                                       contentgen::DailyCalendar::Shipped().Json());
      engine::FileSystem::WriteAllText(dir + "/puzzleConfig.json", contentgen::PuzzleEvents::Json());
      std::printf("wrote %s/dailyConfig.json and %s/puzzleConfig.json\n", dir.c_str(), dir.c_str());
      return 0;
    }
    // Extra arguments after "cups" are not ignored; they lead to the usage below.
    if (command == "cups" && argc == 2) {
      for (const auto& cup : contentgen::DailyCalendar::Shipped().Cups()) {
        std::printf("%04d-%02d  %s  %s\n", cup.year, cup.month, cup.resource.c_str(),
                    cup.description.c_str());
      }
      return 0;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "contentgen: %s\n", e.what());
    return 1;
  }
  std::fputs(kUsage, stderr);
  return 2;
}
