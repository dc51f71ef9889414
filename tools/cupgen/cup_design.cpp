// Twelve cups that read as one collection: the same proportions and plinth, a different metal, outline
// and emblem for every month, the emblem echoing the season.
#include "tools/cupgen/cup_design.h"

namespace cupgen {

// Holds the fixed designs that the painter draws from. Both methods build their data on the first
// call and return a reference to that one shared object, which lives until the program ends, so
// callers may keep the reference. The array follows the calendar, with January at index 0.
const std::array<CupDesign, 12>& CupDesigns::Months() {
  // Values follow the field order of CupDesign: three colours, three shapes, rim half width, knot.
  // The last field, flat, is left out and so stays false, which gives these cups shading.
  static const std::array<CupDesign, 12> months = {{
      {"cup_01", 0xC9D3E0, 0x3D7BD9, 0x1F2A44, Bowl::Classic, Handles::Round, Emblem::Snowflake, 138, true},
      {"cup_02", 0xE58A98, 0xFFF4F6, 0x3A1F2B, Bowl::Tulip, Handles::Ear, Emblem::Heart, 128, false},
      {"cup_03", 0x5CC49B, 0xFFE27A, 0x173A2E, Bowl::Goblet, Handles::None, Emblem::Flower, 146, true},
      {"cup_04", 0x78B9E8, 0xFFFFFF, 0x1B3350, Bowl::Chalice, Handles::Round, Emblem::Raindrop, 132, false},
      {"cup_05", 0xEDE3CC, 0x7DAF5A, 0x3B3527, Bowl::Urn, Handles::Ear, Emblem::Trefoil, 126, true},
      {"cup_06", 0xF2C230, 0xE0552B, 0x3D2A0C, Bowl::Classic, Handles::Grand, Emblem::Sun, 142, false},
      {"cup_07", 0x3FA7C9, 0xF5FBFF, 0x0F2E3D, Bowl::Tulip, Handles::Small, Emblem::Waves, 134, true},
      {"cup_08", 0xF0A23C, 0x6B3A12, 0x3A240C, Bowl::Goblet, Handles::Round, Emblem::Sunflower, 140, false},
      {"cup_09", 0xD5794A, 0xFCE3B0, 0x35190D, Bowl::Chalice, Handles::Ear, Emblem::Leaf, 130, true},
      {"cup_10", 0xB58CDB, 0xFFD76A, 0x2A1B3D, Bowl::Urn, Handles::Round, Emblem::Crescent, 128, false},
      {"cup_11", 0xA9B4C4, 0x8E4FD1, 0x22262F, Bowl::Chalice, Handles::None, Emblem::Gem, 136, true},
      {"cup_12", 0xE8B02E, 0xC62E3A, 0x13331F, Bowl::Classic, Handles::Grand, Emblem::Star, 144, true},
  }};
  return months;
}

const CupDesign& CupDesigns::Unknown() {
  // The final true is flat. With no emblem, the second colour is never painted.
  static const CupDesign unknown{"cup_unknown",  0xC9D2E3,     0xF4F6FA, 0xB4BFD3, Bowl::Classic,
                                 Handles::Round, Emblem::None, 138,      true,     true};
  return unknown;
}

}  // namespace cupgen
