// The sample documents derive from the shipped ones (contentgen), so both stay in step.
#include "tools/content-server/sample_content.h"

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/platform/file_system.h"
#include "tools/content-server/content_folder.h"
#include "tools/contentgen/daily_calendar.h"
#include "tools/contentgen/puzzle_events.h"
#include "tools/icongen/painter.h"

namespace content_server {
namespace {

using icongen::Painter;
using Json = nlohmann::ordered_json;

// Builds the sample documents by parsing what contentgen produces and changing versions and
// picture addresses, then writes them with pictures to match. The document functions return text
// and touch no files; Write() does the storing. It parses the finished documents again and draws
// one picture for each month and event found there. The path helpers serve both the addresses in
// the documents and the names of the picture files, so a change to a path reaches both sides.
constexpr int kCupSize = 192;
constexpr int kPictureSize = 500;  // 5 x 5 cells of 100 pixels

// The path has no leading slash, since one is added here: "a.png" becomes "${CONTENT_BASE}/a.png".
std::string Address(const std::string& path) {
  std::string url = ContentFolder::kBasePlaceholder;
  url += '/';
  url += path;
  return url;
}

// A trophy: bowl, two handles, stem and foot, in the month's colour.
Painter PaintCup(int month) {
  static constexpr std::array<uint32_t, 12> kColours = {0xFF42A5F5u, 0xFFAB47BCu, 0xFF66BB6Au, 0xFFFFCA28u,
                                                        0xFFEC407Au, 0xFFFFA726u, 0xFF26C6DAu, 0xFFEF5350u,
                                                        0xFF8D6E63u, 0xFFFF7043u, 0xFF7E57C2u, 0xFF29B6F6u};
  // Month 1 takes entry 0 and month 12 entry 11. The month must be at least 1, as a negative index
  // would become a huge one.
  const uint32_t colour = kColours[static_cast<std::size_t>((month - 1) % 12)];
  const uint32_t shade = Painter::Mix(colour, 0xFF000000u, 0.25);
  Painter p(kCupSize, kCupSize);
  // Shapes are given in fractions of the picture. Each handle is a ring centred on a side edge of
  // the bowl; the bowl is painted later and covers most of its inner half.
  Painter::Shape handles =
      Painter::Union(Painter::Minus(Painter::Circle(0.25, 0.34, 0.13), Painter::Circle(0.25, 0.34, 0.08)),
                     Painter::Minus(Painter::Circle(0.75, 0.34, 0.13), Painter::Circle(0.75, 0.34, 0.08)));
  p.Fill(handles, shade);
  // A rectangle down to 0.36 with a half disc below it that ends at 0.61, so it overlaps the stem,
  // which starts at 0.6.
  Painter::Shape bowl =
      Painter::Union(Painter::Rect(0.25, 0.16, 0.75, 0.36),
                     Painter::Minus(Painter::Circle(0.5, 0.36, 0.25), Painter::Rect(0, 0, 1, 0.36)));
  p.Fill(bowl, colour);
  p.Fill(Painter::Rect(0.45, 0.6, 0.55, 0.76), shade);
  p.Fill(Painter::RoundedRect(0.3, 0.76, 0.7, 0.86, 0.03), colour);
  p.Fill(Painter::Circle(0.5, 0.34, 0.07), 0xCCFFFFFFu);
  return p;
}

// A night landscape: sky bands, glowing lights and two mountain ridges.
Painter PaintScene(uint32_t sky, uint32_t glow, uint32_t land) {
  Painter p(kPictureSize, kPictureSize, sky);
  for (int band = 0; band < 5; ++band) {
    // Band 0 covers 0.1 to 0.2 with a glow weight of 0.08, band 4 covers 0.5 to 0.6 with 0.4.
    double top = 0.1 + band * 0.1;
    p.Fill(Painter::Rect(0, top, 1, top + 0.1), Painter::Mix(sky, glow, 0.08 * (band + 1)));
  }
  for (int light = 0; light < 4; ++light) {
    double x = 0.15 + light * 0.23, y = 0.25 + (light % 2) * 0.12;
    // The top byte is the opacity: the halo keeps the glow's colour at 0x66, about 40 percent, and
    // the solid core goes over it.
    p.Fill(Painter::Circle(x, y, 0.09), (glow & 0x00FFFFFFu) | 0x66000000u);
    p.Fill(Painter::Circle(x, y, 0.04), glow);
  }
  p.Fill(Painter::ConvexPolygon({{0.0, 0.95}, {0.3, 0.55}, {0.65, 0.95}}),
         Painter::Mix(land, 0xFFFFFFFFu, 0.15));
  // This ridge runs past the right edge to 1.05, so the picture cuts it off. The strip painted
  // last hides the foot of the one behind.
  p.Fill(Painter::ConvexPolygon({{0.35, 1.0}, {0.72, 0.6}, {1.05, 1.0}}), land);
  p.Fill(Painter::Rect(0, 0.94, 1, 1), land);
  return p;
}

Json NewEvent() {
  Json event;
  event["version"] = SampleContent::kPictureVersion;
  event["code"] = SampleContent::kNewEventCode;
  Json locs = Json::array();
  const std::pair<const char*, const char*> titles[] = {
      {"en-US", "Aurora"},        {"ru-RU", "Северное сияние"}, {"de-DE", "Polarlicht"},
      {"es-ES", "Aurora boreal"}, {"fr-FR", "Aurore boréale"},  {"it-IT", "Aurora boreale"},
      {"pt-BR", "Aurora boreal"}, {"tr-TR", "Kutup ışıkları"},  {"vi-VN", "Cực quang"}};
  // Two pairs that each begin with a string make a JSON object here, not an array.
  for (auto [locale, text] : titles) locs.push_back({{"text", text}, {"locale", locale}});
  event["title"] = {{"locs", locs}};
  event["spriteUri"] = Address(SampleContent::PuzzlePicturePath(SampleContent::kNewEventCode));
  event["dateBegin"] = "2026-12-01T00:00:00";
  event["dateEnd"] = "2027-03-31T23:59:59";
  Json cells = Json::array();
  // One entry for each of the 25 picture cells. Regular levels run from 100 to 268; difficult ones
  // start at 40 and wrap at cell 20, where 20 * 13 + 40 = 300 becomes 0. No level repeats within
  // either series.
  for (int cell = 0; cell < 25; ++cell) {
    cells.push_back({{"gameMode", contentgen::PuzzleEvents::ModeOf(cell, false)},
                     {"gameLevel", (cell * 7 + 100) % contentgen::DailyCalendar::kLevelsPerMode},
                     {"gameMode_Difficult", contentgen::PuzzleEvents::ModeOf(cell, true)},
                     {"gameLevel_Difficult", (cell * 13 + 40) % contentgen::DailyCalendar::kLevelsPerMode}});
  }
  event["cells"] = cells;
  return event;
}

}  // namespace

std::string SampleContent::CupPath(int year, int month) {
  char path[64];
  std::snprintf(path, sizeof path, "images/cups/cup_%04d_%02d.png", year, month);
  return path;
}

std::string SampleContent::PuzzlePicturePath(const std::string& code) {
  std::string path = "images/puzzles/";
  path += code;
  path += ".png";
  return path;
}

std::string SampleContent::DailyJson() {
  // November 2026 through December 2029 gives 2 + 36 = 38 months.
  Json daily = Json::parse(contentgen::DailyCalendar(2026, 11, kLastYear, 12).Json());
  for (auto& month : daily["months"]) {
    month["version"] = kPictureVersion;
    month["cupUri"] = Address(CupPath(month["year"].get<int>(), month["month"].get<int>()));
  }
  return daily.dump();
}

std::string SampleContent::PuzzleJson() {
  Json puzzle = Json::parse(contentgen::PuzzleEvents::Json());
  // The new event goes in first and the existing ones are appended after it. The old array is
  // replaced only after the loop that reads it.
  Json events = Json::array({NewEvent()});
  for (auto& event : puzzle["puzzles"]) {
    event["version"] = kPictureVersion;
    event["spriteUri"] = Address(PuzzlePicturePath(event["code"].get<std::string>()));
    events.push_back(event);
  }
  puzzle["puzzles"] = events;
  return puzzle.dump();
}

std::string SampleContent::RemoteParametersJson() {
  Json parameters;
  parameters["IsAdsOnLevelStart"] = false;
  parameters["IsAdsOnLevelRestart"] = false;
  parameters["IsAdsOnLevelComplete"] = true;
  parameters["InterstitialPeriod_Secs"] = 90;
  parameters["rateDialogLaunchGames"] = 3;
  parameters["DailyConfigURL"] = Address(kDailyPath);
  parameters["PuzzlesConfigURL"] = Address(kPuzzlePath);
  parameters["IsAllGameModesEnabled"] = true;
  return parameters.dump(2) + "\n";
}

void SampleContent::Write(const std::string& folder) {
  auto write = [&folder](const std::string& path, const std::string& text) {
    const std::string file = folder + "/" + path;
    // The "/" joined in above means rfind finds one, so the cut is the file's parent folder.
    engine::FileSystem::CreateDirectories(file.substr(0, file.rfind('/')));
    engine::FileSystem::WriteAllText(file, text);
  };
  write(kDailyPath, DailyJson());
  write(kPuzzlePath, PuzzleJson());
  write(kRemoteParametersPath, RemoteParametersJson());
  write(kTemplateReportPath, "{\"reportId\":\"dev-content-server\"}\n");

  // The pictures do not go through the lambda above, so their folders are made here.
  engine::FileSystem::CreateDirectories(folder + "/images/cups");
  engine::FileSystem::CreateDirectories(folder + "/images/puzzles");
  Json daily = Json::parse(DailyJson());
  for (const auto& month : daily["months"]) {
    const int year = month["year"].get<int>(), number = month["month"].get<int>();
    PaintCup(number).WritePng(folder + "/" + CupPath(year, number));
  }
  Json puzzle = Json::parse(PuzzleJson());
  // Each row is sky, glow and land. Events alternate between the rows, the new event taking the
  // first.
  const uint32_t palettes[][3] = {{0xFF0D1B2Au, 0xFF69F0AEu, 0xFF1B263Bu},
                                  {0xFF1A1033u, 0xFFFFD54Fu, 0xFF2E1F47u}};
  std::size_t index = 0;
  for (const auto& event : puzzle["puzzles"]) {
    const auto& palette = palettes[index++ % 2];
    PaintScene(palette[0], palette[1], palette[2])
        .WritePng(folder + "/" + PuzzlePicturePath(event["code"].get<std::string>()));
  }
}

}  // namespace content_server
