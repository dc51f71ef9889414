// The events and cells of the shipped picture-puzzle configuration.
#include "tools/contentgen/puzzle_events.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/culture.h"
#include "engine/text/date_time.h"
#include "tools/contentgen/daily_calendar.h"

namespace contentgen {
namespace {

using JsonValue = nlohmann::ordered_json;

// Turns a fixed table of events into the JSON text of the picture-puzzle configuration. Json()
// walks the table once: an event's place in it sets its dates, ModeOf() picks two modes for each
// of its 25 cells, and one counter per mode hands out level numbers. The counters run on from
// event to event, so the table's order also decides which levels a cell gets. They start afresh on
// each call, so no state is carried between calls. Codes() reads the same table and therefore
// lists the events in the same order as the JSON.
struct Event {
  const char* code;                                          // also the picture's name under Puzzles/
  // Needs all nine pairs. A shorter list still compiles, but the remaining pairs become null
  // pointers, and Json() has to make a string of every one of them.
  std::array<std::pair<const char*, const char*>, 9> title;  // locale, text
};

// In calendar order; the culture names the interface offers, English first (the fallback entry).
constexpr std::array<Event, 21> kEvents = {{
    {"winter_lights_2026",
     {{{"en-US", "Winter Lights"},
       {"ru-RU", "Зимние огни"},
       {"de-DE", "Winterlichter"},
       {"es-ES", "Luces de invierno"},
       {"fr-FR", "Lumières d'hiver"},
       {"it-IT", "Luci d'inverno"},
       {"pt-BR", "Luzes de inverno"},
       {"tr-TR", "Kış Işıkları"},
       {"vi-VN", "Ánh đèn mùa đông"}}}},
    {"frozen_fjord_2027",
     {{{"en-US", "Frozen Fjord"},
       {"ru-RU", "Замёрзший фьорд"},
       {"de-DE", "Gefrorener Fjord"},
       {"es-ES", "Fiordo helado"},
       {"fr-FR", "Fjord gelé"},
       {"it-IT", "Fiordo ghiacciato"},
       {"pt-BR", "Fiorde congelado"},
       {"tr-TR", "Donmuş Fiyort"},
       {"vi-VN", "Vịnh hẹp băng giá"}}}},
    {"rose_mandala_2027",
     {{{"en-US", "Rose Mandala"},
       {"ru-RU", "Розовая мандала"},
       {"de-DE", "Rosen-Mandala"},
       {"es-ES", "Mandala de rosas"},
       {"fr-FR", "Mandala de roses"},
       {"it-IT", "Mandala di rose"},
       {"pt-BR", "Mandala de rosas"},
       {"tr-TR", "Gül Mandalası"},
       {"vi-VN", "Mandala hoa hồng"}}}},
    {"cherry_blossom_2027",
     {{{"en-US", "Cherry Blossom"},
       {"ru-RU", "Цветение сакуры"},
       {"de-DE", "Kirschblüte"},
       {"es-ES", "Flor de cerezo"},
       {"fr-FR", "Fleurs de cerisier"},
       {"it-IT", "Fiori di ciliegio"},
       {"pt-BR", "Flor de cerejeira"},
       {"tr-TR", "Kiraz Çiçekleri"},
       {"vi-VN", "Hoa anh đào"}}}},
    {"windmill_meadow_2027",
     {{{"en-US", "Windmill Meadow"},
       {"ru-RU", "Луг с мельницей"},
       {"de-DE", "Mühlenwiese"},
       {"es-ES", "Prado del molino"},
       {"fr-FR", "Pré du moulin"},
       {"it-IT", "Prato del mulino"},
       {"pt-BR", "Campo do moinho"},
       {"tr-TR", "Değirmen Çayırı"},
       {"vi-VN", "Đồng cỏ cối xay gió"}}}},
    {"lighthouse_bay_2027",
     {{{"en-US", "Lighthouse Bay"},
       {"ru-RU", "Бухта маяка"},
       {"de-DE", "Leuchtturmbucht"},
       {"es-ES", "Bahía del faro"},
       {"fr-FR", "Baie du phare"},
       {"it-IT", "Baia del faro"},
       {"pt-BR", "Baía do farol"},
       {"tr-TR", "Deniz Feneri Koyu"},
       {"vi-VN", "Vịnh hải đăng"}}}},
    {"tropical_sunset_2027",
     {{{"en-US", "Tropical Sunset"},
       {"ru-RU", "Тропический закат"},
       {"de-DE", "Tropischer Sonnenuntergang"},
       {"es-ES", "Atardecer tropical"},
       {"fr-FR", "Coucher de soleil tropical"},
       {"it-IT", "Tramonto tropicale"},
       {"pt-BR", "Pôr do sol tropical"},
       {"tr-TR", "Tropik Gün Batımı"},
       {"vi-VN", "Hoàng hôn nhiệt đới"}}}},
    {"desert_dunes_2027",
     {{{"en-US", "Desert Dunes"},
       {"ru-RU", "Барханы пустыни"},
       {"de-DE", "Wüstendünen"},
       {"es-ES", "Dunas del desierto"},
       {"fr-FR", "Dunes du désert"},
       {"it-IT", "Dune del deserto"},
       {"pt-BR", "Dunas do deserto"},
       {"tr-TR", "Çöl Kum Tepeleri"},
       {"vi-VN", "Đồi cát sa mạc"}}}},
    {"harvest_moon_2027",
     {{{"en-US", "Harvest Moon"},
       {"ru-RU", "Урожайная луна"},
       {"de-DE", "Erntemond"},
       {"es-ES", "Luna de la cosecha"},
       {"fr-FR", "Lune des moissons"},
       {"it-IT", "Luna del raccolto"},
       {"pt-BR", "Lua da colheita"},
       {"tr-TR", "Hasat Ayı"},
       {"vi-VN", "Trăng mùa gặt"}}}},
    {"autumn_forest_2027",
     {{{"en-US", "Autumn Forest"},
       {"ru-RU", "Осенний лес"},
       {"de-DE", "Herbstwald"},
       {"es-ES", "Bosque otoñal"},
       {"fr-FR", "Forêt d'automne"},
       {"it-IT", "Bosco d'autunno"},
       {"pt-BR", "Floresta de outono"},
       {"tr-TR", "Sonbahar Ormanı"},
       {"vi-VN", "Rừng mùa thu"}}}},
    {"snowy_peaks_2027",
     {{{"en-US", "Snowy Peaks"},
       {"ru-RU", "Снежные вершины"},
       {"de-DE", "Verschneite Gipfel"},
       {"es-ES", "Picos nevados"},
       {"fr-FR", "Sommets enneigés"},
       {"it-IT", "Vette innevate"},
       {"pt-BR", "Picos nevados"},
       {"tr-TR", "Karlı Zirveler"},
       {"vi-VN", "Đỉnh núi tuyết"}}}},
    {"polar_night_2028",
     {{{"en-US", "Polar Night"},
       {"ru-RU", "Полярная ночь"},
       {"de-DE", "Polarnacht"},
       {"es-ES", "Noche polar"},
       {"fr-FR", "Nuit polaire"},
       {"it-IT", "Notte polare"},
       {"pt-BR", "Noite polar"},
       {"tr-TR", "Kutup Gecesi"},
       {"vi-VN", "Đêm vùng cực"}}}},
    {"ocean_mandala_2028",
     {{{"en-US", "Ocean Mandala"},
       {"ru-RU", "Морская мандала"},
       {"de-DE", "Ozean-Mandala"},
       {"es-ES", "Mandala del océano"},
       {"fr-FR", "Mandala de l'océan"},
       {"it-IT", "Mandala dell'oceano"},
       {"pt-BR", "Mandala do oceano"},
       {"tr-TR", "Okyanus Mandalası"},
       {"vi-VN", "Mandala đại dương"}}}},
    {"castle_dawn_2028",
     {{{"en-US", "Castle at Dawn"},
       {"ru-RU", "Замок на рассвете"},
       {"de-DE", "Burg im Morgenrot"},
       {"es-ES", "Castillo al amanecer"},
       {"fr-FR", "Château à l'aube"},
       {"it-IT", "Castello all'alba"},
       {"pt-BR", "Castelo ao amanhecer"},
       {"tr-TR", "Şafakta Kale"},
       {"vi-VN", "Lâu đài lúc bình minh"}}}},
    {"spring_mandala_2028",
     {{{"en-US", "Spring Mandala"},
       {"ru-RU", "Весенняя мандала"},
       {"de-DE", "Frühlings-Mandala"},
       {"es-ES", "Mandala de primavera"},
       {"fr-FR", "Mandala du printemps"},
       {"it-IT", "Mandala di primavera"},
       {"pt-BR", "Mandala da primavera"},
       {"tr-TR", "Bahar Mandalası"},
       {"vi-VN", "Mandala mùa xuân"}}}},
    {"balloon_festival_2028",
     {{{"en-US", "Balloon Festival"},
       {"ru-RU", "Фестиваль воздушных шаров"},
       {"de-DE", "Ballonfestival"},
       {"es-ES", "Festival de globos"},
       {"fr-FR", "Festival de montgolfières"},
       {"it-IT", "Festa delle mongolfiere"},
       {"pt-BR", "Festival de balões"},
       {"tr-TR", "Balon Festivali"},
       {"vi-VN", "Lễ hội khinh khí cầu"}}}},
    {"summer_lake_2028",
     {{{"en-US", "Summer Lake"},
       {"ru-RU", "Летнее озеро"},
       {"de-DE", "Sommersee"},
       {"es-ES", "Lago de verano"},
       {"fr-FR", "Lac d'été"},
       {"it-IT", "Lago d'estate"},
       {"pt-BR", "Lago de verão"},
       {"tr-TR", "Yaz Gölü"},
       {"vi-VN", "Hồ mùa hè"}}}},
    {"starry_desert_2028",
     {{{"en-US", "Starry Desert"},
       {"ru-RU", "Звёздная пустыня"},
       {"de-DE", "Sternenwüste"},
       {"es-ES", "Desierto estrellado"},
       {"fr-FR", "Désert étoilé"},
       {"it-IT", "Deserto stellato"},
       {"pt-BR", "Deserto estrelado"},
       {"tr-TR", "Yıldızlı Çöl"},
       {"vi-VN", "Sa mạc đầy sao"}}}},
    {"golden_valley_2028",
     {{{"en-US", "Golden Valley"},
       {"ru-RU", "Золотая долина"},
       {"de-DE", "Goldenes Tal"},
       {"es-ES", "Valle dorado"},
       {"fr-FR", "Vallée dorée"},
       {"it-IT", "Valle dorata"},
       {"pt-BR", "Vale dourado"},
       {"tr-TR", "Altın Vadi"},
       {"vi-VN", "Thung lũng vàng"}}}},
    {"moonlit_harbor_2028",
     {{{"en-US", "Moonlit Harbor"},
       {"ru-RU", "Гавань под луной"},
       {"de-DE", "Hafen im Mondschein"},
       {"es-ES", "Puerto a la luz de la luna"},
       {"fr-FR", "Port au clair de lune"},
       {"it-IT", "Porto al chiaro di luna"},
       {"pt-BR", "Porto ao luar"},
       {"tr-TR", "Ay Işığında Liman"},
       {"vi-VN", "Bến cảng dưới trăng"}}}},
    {"winter_village_2028",
     {{{"en-US", "Winter Village"},
       {"ru-RU", "Зимняя деревня"},
       {"de-DE", "Winterdorf"},
       {"es-ES", "Pueblo invernal"},
       {"fr-FR", "Village d'hiver"},
       {"it-IT", "Villaggio d'inverno"},
       {"pt-BR", "Vila de inverno"},
       {"tr-TR", "Kış Köyü"},
       {"vi-VN", "Ngôi làng mùa đông"}}}},
}};

// Each event opens at midnight and runs five weeks, up to the second before the next one opens; the
// last one runs to the end of 2028.
const engine::DateTime kFirstBegin(2026, 12, 14);
// Also the distance between two openings, so inserting or removing an event moves all later ones
// by 35 days.
constexpr int kEventDays = 35;
// Must lie after the last event's opening. With 21 events that opening is 700 days after the
// first, on 2028-11-13, so the last event lasts seven weeks instead of five. A 22nd event would
// open on 2028-12-18 and still fit; a 23rd would open on 2029-01-22, after this end.
const engine::DateTime kLastEnd(2028, 12, 31, 23, 59, 59);

// Cell levels are spread through each folder like the daily ones, from another starting point.
constexpr int kStride = 61;
// Level of the first cell drawn for each mode, before the modulo. As 61 is prime, a mode goes
// through all its levels before it repeats one, unless kLevelsPerMode is a multiple of 61.
constexpr int kOffset = 40;

// The list of name and value pairs becomes a JSON object, and the ordered JSON type keeps the
// members as r, g, b, a. Channels are whole numbers from 0 to 255.
JsonValue Color(int r, int g, int b, int a) { return JsonValue{{"r", r}, {"g", g}, {"b", b}, {"a", a}}; }

// The pattern has neither a time zone nor fractions of a second, so the first opening reads
// 2026-12-14T00:00:00. The invariant culture keeps the text independent of any interface language.
std::string IsoText(const engine::DateTime& t) {
  return t.ToString("yyyy-MM-dd'T'HH:mm:ss", engine::Culture::Invariant());
}

}  // namespace

// Works from the cell's position alone, so all events share one layout. The cell must be 0 to 24;
// the range is not checked here.
int PuzzleEvents::ModeOf(int cell, bool difficult) {
  const int row = cell / 5, column = cell % 5;
  // The larger of the row and column distances from the centre gives square rings. Cell 7 is row
  // 1, column 2: distances 1 and 0, so ring 1.
  const int ring = std::max(std::abs(row - 2), std::abs(column - 2));  // 2 outer, 1 inner, 0 centre
  // A chessboard pattern, which makes neighbours along a ring alternate. Cell 6 (row 1, column 1)
  // is even and gets mode 2; cell 7 beside it is odd and gets mode 3.
  const bool odd = (row + column) % 2 == 1;
  // Outer ring Easy and Medium by turns, inner ring Hard and Expert by turns, the centre Expert.
  const int mode = ring == 2 ? (odd ? 1 : 0) : ring == 1 ? (odd ? 3 : 2) : 3;
  // Moves the range from 0..3 to 1..4. A cell's two modes therefore always differ, and mode 4
  // occurs only with the flag set, for the centre and the four odd cells of the inner ring.
  return difficult ? mode + 1 : mode;
}

std::vector<std::string> PuzzleEvents::Codes() {
  std::vector<std::string> codes;
  // Copies each code into a string of its own, so the caller may change or keep the list freely.
  for (const Event& event : kEvents) codes.emplace_back(event.code);
  return codes;
}

std::string PuzzleEvents::Json() {
  // Levels handed out so far, indexed by mode; five entries cover modes 0 to 4. It stands outside
  // the event loop so that a later event continues the sequence instead of repeating the first
  // event's levels.
  std::array<int, 5> used{};
  // Normal and difficult cells draw from the same counters. In the first event, mode 1 goes to
  // cell 0 as its difficult mode (40), to cell 1 as its normal mode (101) and to cell 2 as its
  // difficult mode (162), each modulo kLevelsPerMode. Changing the order of the cells or events
  // therefore reassigns levels.
  auto nextLevel = [&](int mode) {
    // The counter is read before it is raised, so the first draw uses 0 strides. Mode 1 is the
    // busiest with 16 draws per event, 336 in all; the largest sum is 40 + 335 * 61 = 20475, well
    // within an int.
    return (kOffset + used[static_cast<std::size_t>(mode)]++ * kStride) % DailyCalendar::kLevelsPerMode;
  };
  JsonValue puzzles = JsonValue::array();
  for (std::size_t i = 0; i < kEvents.size(); ++i) {
    const Event& event = kEvents[i];
    JsonValue locs = JsonValue::array();
    // The inner pairs each start with a string, so the JSON library reads the braces as one object
    // with two members, not as an array of arrays.
    for (const auto& [locale, text] : event.title) locs.push_back({{"text", text}, {"locale", locale}});
    JsonValue cells = JsonValue::array();
    for (int cell = 0; cell < 25; ++cell) {
      // Both modes are needed at once, because every cell carries a level for either setting. As
      // they are never equal, the two draws below touch different counters.
      int mode = ModeOf(cell, false), hard = ModeOf(cell, true);
      cells.push_back({{"gameMode", mode},
                       {"gameLevel", nextLevel(mode)},
                       {"gameMode_Difficult", hard},
                       {"gameLevel_Difficult", nextLevel(hard)}});
    }
    // Counted from the first opening, not from the previous event: index 1 opens on 2027-01-18,
    // index 11 on 2028-01-03.
    const engine::DateTime begin = kFirstBegin.AddDays(static_cast<double>(i) * kEventDays);
    // The end is inclusive. The first event ends at 2027-01-17T23:59:59, one second before the
    // second opens, so two events never overlap.
    const engine::DateTime end =
        i + 1 == kEvents.size() ? kLastEnd : begin.AddDays(kEventDays).AddSeconds(-1);
    // The title's double braces matter: they make an object with the single member "locs", where
    // single braces would make a two-element array.
    puzzles.push_back({{"version", 1},
                       {"code", event.code},
                       {"title", {{"locs", locs}}},
                       {"spriteUri", std::string("Puzzles/") + event.code},
                       {"dateBegin", IsoText(begin)},
                       {"dateEnd", IsoText(end)},
                       {"cells", cells}});
  }
  // Members are written in the order they are assigned, so the colours come before the puzzles.
  JsonValue root;
  // Calm tones of the five difficulties' colours: green, yellow, red, blue and cyan.
  root["colorEasy"] = Color(91, 191, 122, 255);
  root["colorMedium"] = Color(242, 200, 75, 255);
  root["colorHard"] = Color(232, 101, 79, 255);
  root["colorExpert"] = Color(76, 123, 217, 255);
  root["colorZorva"] = Color(59, 184, 196, 255);
  // Moved to avoid copying the whole array; puzzles must not be used after this.
  root["puzzles"] = std::move(puzzles);
  // Without arguments dump() writes one line and keeps letters beyond ASCII as UTF-8. It throws on
  // invalid UTF-8, so the title literals must be compiled as UTF-8.
  return root.dump();
}

}  // namespace contentgen
