// Names, tiers and weights of the techniques.
#include "tools/levelgen/technique.h"

namespace levelgen {
namespace {

// Looks up a technique's display name, tier and score weight in one compile-time table, which the
// three accessors index by the enum's numeric value without a bounds check.
struct Info {
  std::string_view name;
  Difficulty tier;
  int weight;
};

// Row order must match the declaration order of Technique: XWing has value 5, so it reads the
// sixth row, X-Wing, Hard, 16. One row too many fails to compile, but a missing one leaves an
// empty name and weight 0 at the end.
constexpr std::array<Info, kTechniqueCount> kInfo = {{
    {"Hidden single", Difficulty::Easy, 1},       {"Naked single", Difficulty::Easy, 2},
    {"Locked candidates", Difficulty::Medium, 6}, {"Naked pair", Difficulty::Medium, 8},
    {"Hidden pair", Difficulty::Medium, 10},      {"X-Wing", Difficulty::Hard, 16},
    {"Naked triple", Difficulty::Hard, 16},       {"Hidden triple", Difficulty::Hard, 20},
    {"Naked quad", Difficulty::Hard, 24},         {"Hidden quad", Difficulty::Hard, 28},
    {"XY-Wing", Difficulty::Expert, 30},          {"XYZ-Wing", Difficulty::Expert, 34},
    {"Swordfish", Difficulty::Expert, 34},        {"Jellyfish", Difficulty::Expert, 40},
    {"Simple colouring", Difficulty::Expert, 40}, {"X-Chain", Difficulty::Expert, 45},
    {"XY-Chain", Difficulty::Expert, 50},         {"Alternating inference chain", Difficulty::Expert, 60},
    {"Forcing chain", Difficulty::Zorva, 100},    {"Trial", Difficulty::Zorva, 150},
}};

}  // namespace

std::string_view technique_name(Technique t) { return kInfo[static_cast<size_t>(t)].name; }
Difficulty technique_tier(Technique t) { return kInfo[static_cast<size_t>(t)].tier; }
int technique_weight(Technique t) { return kInfo[static_cast<size_t>(t)].weight; }

}  // namespace levelgen
