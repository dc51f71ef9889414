// The designs of the shipped events' pictures.
#include "tools/picturegen/picture_design.h"

namespace picturegen {
namespace {

// Holds the pictures as data: a hand-tuned list of landscapes and mandalas, plus the mosaic
// placeholder. Make fills one parameter struct per picture and wraps it through Scene or Pattern,
// which set the kind that tells the painter which of the two structs to read. Fields a block
// leaves out keep the defaults from the header, so changing a default there changes those pictures
// too. Events and Unknown build their data on first use and hand out references to it.
PictureDesign Scene(const char* name, Landscape landscape) {
  PictureDesign design;
  design.name = name;
  design.kind = PictureDesign::Kind::Landscape;
  design.landscape = std::move(landscape);
  return design;
}

// The landscape member stays at its defaults here, just as Scene leaves the mandala at its own;
// the painter reads only the one that kind selects.
PictureDesign Pattern(const char* name, Mandala mandala) {
  PictureDesign design;
  design.name = name;
  design.kind = PictureDesign::Kind::Mandala;
  design.mandala = mandala;
  return design;
}

// The order of the push_back calls is the order Events() promises, so a new event belongs at its
// place in the sequence. Each block has its own l, so no setting leaks from one scene into the
// next.
std::vector<PictureDesign> Make() {
  std::vector<PictureDesign> d;
  {
    Landscape l;
    l.skyTop = 0x0B1430;
    l.skyBottom = 0x23407A;
    l.stars = true;
    l.aurora = 0x3FE0A0;
    l.light = Light::Moon;
    l.lightX = 0.8f;
    l.lightY = 0.14f;
    l.lightRadius = 0.05f;
    l.lightColor = 0xF3F1E0;
    // The fields are colour, base, amplitude, frequency, seed and snow. The crest stays between
    // base - amplitude and base, here 0.42 to 0.62 of the height. Where a scene has several ridges
    // they must run back to front, because later ones paint over earlier ones.
    l.ridges = {{0x2C3E6B, 0.62f, 0.2f, 1.6f, 11, true}};
    l.ground = 0xDCE6F2;
    l.groundBase = 0.76f;
    l.trees = Trees::Pines;
    l.treeColor = 0x1E4636;
    l.treeCount = 9;
    l.landmark = Landmark::Village;
    // Gives the village dark walls and lit windows. It does not touch the sky: the dark colours,
    // stars and moon above are set separately and have to agree with it.
    l.night = true;
    l.seed = 3;
    d.push_back(Scene("winter_lights_2026", l));
  }
  {
    Landscape l;
    l.skyTop = 0x7C8FD0;
    l.skyBottom = 0xF6C1C8;
    l.light = Light::Sun;
    l.lightX = 0.3f;
    l.lightY = 0.5f;
    l.lightRadius = 0.06f;
    l.lightColor = 0xFFE3C0;
    l.ridges = {{0x6F6A9A, 0.6f, 0.35f, 1.2f, 17, true}, {0x4D4C78, 0.62f, 0.28f, 2.1f, 29, true}};
    l.water = 0x3C4F86;
    // Ridges are cut off at this line. Both bases, 0.6 and 0.62, lie at or above it and a crest
    // never drops below its base, so the mountains reach the water with no strip of sky between.
    l.horizon = 0.62f;
    l.ground = 0xE8EEF6;
    l.groundBase = 0.93f;
    l.trees = Trees::Pines;
    l.treeColor = 0x27485A;
    l.treeCount = 7;
    l.seed = 5;
    d.push_back(Scene("frozen_fjord_2027", l));
  }
  // The values are background, edge colour, five ring colours from the outermost ring inwards,
  // petals and seed. The petal count is halved for the innermost ring and doubled for the two
  // outermost, so 12 gives 24, 24, 12, 12 and 6; an even number keeps the halving exact.
  d.push_back(Pattern("rose_mandala_2027",
                      {0xFBE3E8, 0xE9A6B8, {0xB0264F, 0xE8557A, 0xF5A3B7, 0x7A1E3C, 0xFFD27F}, 12, 7}));
  {
    Landscape l;
    l.skyTop = 0x9FD3F5;
    l.skyBottom = 0xFDE7EE;
    l.light = Light::Sun;
    l.lightX = 0.22f;
    l.lightY = 0.2f;
    l.lightColor = 0xFFF6D8;
    l.clouds = 3;
    l.ridges = {{0x8FA3C8, 0.62f, 0.3f, 0.8f, 41, true}};
    l.ground = 0x86C56E;
    l.groundBase = 0.78f;
    l.trees = Trees::Blossoms;
    l.treeColor = 0xF29BB8;
    l.treeCount = 6;
    l.landmark = Landmark::Castle;
    l.seed = 9;
    d.push_back(Scene("cherry_blossom_2027", l));
  }
  {
    Landscape l;
    l.skyTop = 0x5FA8E8;
    l.skyBottom = 0xD6ECFA;
    l.light = Light::Sun;
    l.lightX = 0.2f;
    l.lightY = 0.16f;
    l.clouds = 5;
    l.ridges = {{0x7DB36A, 0.7f, 0.14f, 1.1f, 13}};
    l.ground = 0x9BCF5E;
    l.groundBase = 0.8f;
    l.trees = Trees::Round;
    l.treeColor = 0x3E8A44;
    l.treeCount = 5;
    l.landmark = Landmark::Windmill;
    // The seed also shifts the front hill. With 12 the hill's top at the mill's x of 0.68 is about
    // 0.76, higher than the mill's foot at 0.8 - 0.02 = 0.78, so the foot is buried. Check that
    // again after changing the seed or groundBase.
    l.seed = 12;
    d.push_back(Scene("windmill_meadow_2027", l));
  }
  {
    Landscape l;
    l.skyTop = 0x3B3F8F;
    l.skyBottom = 0xF7A55C;
    l.light = Light::Sun;
    l.lightX = 0.35f;
    // The disc reaches down to 0.55 + 0.075 = 0.625, past the horizon at 0.6, so the water hides
    // its lowest part and the sun appears to be setting.
    l.lightY = 0.55f;
    l.lightRadius = 0.075f;
    l.lightColor = 0xFFD98A;
    l.clouds = 2;
    l.cloudColor = 0xF6B8A0;
    l.water = 0x2B3F7A;
    l.horizon = 0.6f;
    l.ground = 0x3A3140;
    // The hill line swings up to 0.06 either way, here between 0.89 and 1.01, so the shore is a
    // thin strip that may leave the picture in places.
    l.groundBase = 0.95f;
    l.landmark = Landmark::Lighthouse;
    l.seed = 15;
    d.push_back(Scene("lighthouse_bay_2027", l));
  }
  {
    Landscape l;
    l.skyTop = 0x6B2E83;
    l.skyBottom = 0xFF9E5E;
    l.light = Light::Sun;
    l.lightX = 0.55f;
    l.lightY = 0.52f;
    l.lightRadius = 0.09f;
    l.lightColor = 0xFFE07A;
    l.water = 0x3A2F6B;
    l.horizon = 0.6f;
    l.ground = 0xE7C58A;
    l.groundBase = 0.86f;
    l.trees = Trees::Palms;
    l.treeColor = 0x1F3B2C;
    l.treeCount = 3;
    l.seed = 19;
    d.push_back(Scene("tropical_sunset_2027", l));
  }
  {
    Landscape l;
    l.skyTop = 0x4FA3E0;
    l.skyBottom = 0xF8E2B0;
    l.light = Light::Sun;
    l.lightX = 0.75f;
    l.lightY = 0.22f;
    l.lightRadius = 0.08f;
    l.lightColor = 0xFFF3C4;
    l.ridges = {{0xE0A860, 0.68f, 0.16f, 0.9f, 23}, {0xD08A48, 0.74f, 0.12f, 1.4f, 37}};
    l.ground = 0xE8B86A;
    l.groundBase = 0.84f;
    l.trees = Trees::Cacti;
    l.treeColor = 0x3E7A45;
    l.treeCount = 4;
    l.seed = 21;
    d.push_back(Scene("desert_dunes_2027", l));
  }
  {
    Landscape l;
    l.skyTop = 0x101736;
    l.skyBottom = 0x5A3A66;
    l.stars = true;
    l.light = Light::Moon;
    l.lightX = 0.5f;
    l.lightY = 0.3f;
    // This disc spans 0.17 to 0.43, while the ridge rises no higher than 0.72 - 0.1 = 0.62, so the
    // large moon hangs clear of the hills.
    l.lightRadius = 0.13f;
    l.lightColor = 0xFFC86B;
    l.ridges = {{0x2A2344, 0.72f, 0.1f, 1.2f, 53}};
    l.ground = 0x3A2A2E;
    l.groundBase = 0.8f;
    l.trees = Trees::Round;
    l.treeColor = 0x2A3A2A;
    l.treeCount = 5;
    l.landmark = Landmark::Village;
    l.night = true;
    l.seed = 29;
    d.push_back(Scene("harvest_moon_2027", l));
  }
  {
    Landscape l;
    l.skyTop = 0x8FC0E8;
    l.skyBottom = 0xFBE1C0;
    l.light = Light::Sun;
    l.lightX = 0.8f;
    l.lightY = 0.2f;
    l.clouds = 2;
    l.ridges = {{0x8E7AA6, 0.58f, 0.28f, 1.0f, 43}, {0xB0683C, 0.7f, 0.14f, 1.6f, 47}};
    l.ground = 0xC9873E;
    l.groundBase = 0.8f;
    l.trees = Trees::Round;
    l.treeColor = 0xE0732E;
    l.treeCount = 8;
    l.seed = 27;
    d.push_back(Scene("autumn_forest_2027", l));
  }
  {
    Landscape l;
    l.skyTop = 0x2F7FD6;
    l.skyBottom = 0xCFE8FA;
    l.light = Light::Sun;
    l.lightX = 0.18f;
    l.lightY = 0.14f;
    l.clouds = 2;
    l.ridges = {{0x8FA6C8, 0.6f, 0.4f, 1.4f, 59, true}, {0x5F7AA0, 0.68f, 0.3f, 2.0f, 61, true}};
    l.ground = 0xF2F6FA;
    l.groundBase = 0.8f;
    l.trees = Trees::Pines;
    l.treeColor = 0x1F5A45;
    l.treeCount = 10;
    l.seed = 31;
    d.push_back(Scene("snowy_peaks_2027", l));
  }
  {
    Landscape l;
    l.skyTop = 0x070B1F;
    l.skyBottom = 0x173A5A;
    l.stars = true;
    l.aurora = 0x7A5CFF;
    l.ridges = {{0x1C2A44, 0.6f, 0.22f, 1.5f, 67, true}};
    l.water = 0x0E2238;
    l.horizon = 0.62f;
    l.ground = 0xCAD6E6;
    l.groundBase = 0.92f;
    l.trees = Trees::Pines;
    l.treeColor = 0x102A26;
    l.treeCount = 8;
    // This scene has no moon, so it is this flag alone that makes the painter whiten the tips of
    // the pines.
    l.night = true;
    l.seed = 33;
    d.push_back(Scene("polar_night_2028", l));
  }
  d.push_back(Pattern("ocean_mandala_2028",
                      {0xDDF3F7, 0x8CC9DC, {0x1F5F8B, 0x2E9CCA, 0x8FD8E8, 0x153E5C, 0xF2C84B}, 10, 11}));
  {
    Landscape l;
    l.skyTop = 0xF0A8B8;
    l.skyBottom = 0xFFE2A8;
    l.light = Light::Sun;
    l.lightX = 0.78f;
    l.lightY = 0.5f;
    l.lightRadius = 0.06f;
    l.lightColor = 0xFFF0C0;
    l.clouds = 2;
    l.cloudColor = 0xFFD0D8;
    l.ground = 0x6E8F5A;
    l.groundBase = 0.72f;
    l.trees = Trees::Pines;
    l.treeColor = 0x2F5A3E;
    l.treeCount = 7;
    l.landmark = Landmark::Castle;
    l.seed = 37;
    d.push_back(Scene("castle_dawn_2028", l));
  }
  d.push_back(Pattern("spring_mandala_2028",
                      {0xF4FBE6, 0xBEE3A0, {0x3E8A44, 0x8CC84B, 0xF6E27A, 0x2A5E34, 0xF29BB8}, 14, 13}));
  {
    Landscape l;
    l.skyTop = 0x7CC4F2;
    l.skyBottom = 0xFFF0D6;
    // With no light set, the painter draws neither a disc nor a glow, and the balloons stand
    // against a plain gradient with clouds.
    l.clouds = 3;
    l.ridges = {{0x9CC9A0, 0.72f, 0.12f, 1.3f, 31}};
    l.ground = 0x77B255;
    l.groundBase = 0.82f;
    l.trees = Trees::Round;
    l.treeColor = 0x4C9A4E;
    l.treeCount = 6;
    l.landmark = Landmark::Balloons;
    l.seed = 25;
    d.push_back(Scene("balloon_festival_2028", l));
  }
  {
    Landscape l;
    l.skyTop = 0x4A9EE8;
    l.skyBottom = 0xE6F4FC;
    l.light = Light::Sun;
    l.lightX = 0.7f;
    l.lightY = 0.18f;
    l.clouds = 4;
    l.ridges = {{0x6A8AB0, 0.58f, 0.25f, 1.1f, 71}, {0x3F7A5A, 0.6f, 0.12f, 2.4f, 73}};
    l.water = 0x2F78A8;
    l.horizon = 0.6f;
    l.ground = 0x5FAE55;
    l.groundBase = 0.86f;
    l.trees = Trees::Pines;
    l.treeColor = 0x2A6A40;
    l.treeCount = 6;
    l.seed = 41;
    d.push_back(Scene("summer_lake_2028", l));
  }
  {
    Landscape l;
    l.skyTop = 0x0C0F2E;
    l.skyBottom = 0x3A2F6A;
    l.stars = true;
    l.light = Light::Moon;
    l.lightX = 0.25f;
    l.lightY = 0.2f;
    l.lightRadius = 0.05f;
    l.ridges = {{0x4A3A5A, 0.7f, 0.14f, 0.9f, 79}, {0x5A4060, 0.76f, 0.1f, 1.5f, 83}};
    l.ground = 0x6A4A50;
    l.groundBase = 0.84f;
    l.trees = Trees::Cacti;
    l.treeColor = 0x1E3A2C;
    l.treeCount = 4;
    // The hill's phase uses seed % 31, so 43 gives the same wave as seed 12 in the windmill scene;
    // the stars and trees use the full seed and still differ.
    l.seed = 43;
    d.push_back(Scene("starry_desert_2028", l));
  }
  {
    Landscape l;
    l.skyTop = 0xF2A65A;
    l.skyBottom = 0xFFE8B0;
    l.light = Light::Sun;
    l.lightX = 0.5f;
    l.lightY = 0.42f;
    l.lightRadius = 0.07f;
    l.lightColor = 0xFFF5D0;
    l.ridges = {{0xC88A50, 0.66f, 0.2f, 1.0f, 89}, {0xA8683A, 0.72f, 0.14f, 1.7f, 97}};
    l.ground = 0xD8A040;
    l.groundBase = 0.82f;
    l.trees = Trees::Round;
    l.treeColor = 0xB8602A;
    l.treeCount = 5;
    l.landmark = Landmark::Balloons;
    l.seed = 47;
    d.push_back(Scene("golden_valley_2028", l));
  }
  {
    Landscape l;
    l.skyTop = 0x0A1230;
    l.skyBottom = 0x2A4A7A;
    l.stars = true;
    l.light = Light::Moon;
    l.lightX = 0.3f;
    l.lightY = 0.22f;
    l.lightRadius = 0.06f;
    l.water = 0x10203E;
    l.horizon = 0.6f;
    l.ground = 0x1E2430;
    l.groundBase = 0.95f;
    // The lighthouse draws its lamp and beam whether or not night is set, so the flag would change
    // nothing in this treeless scene.
    l.landmark = Landmark::Lighthouse;
    l.seed = 53;
    d.push_back(Scene("moonlit_harbor_2028", l));
  }
  {
    Landscape l;
    l.skyTop = 0x8EC3EE;
    l.skyBottom = 0xEAF3FB;
    l.light = Light::Sun;
    l.lightX = 0.8f;
    l.lightY = 0.18f;
    l.lightColor = 0xFFF8E0;
    l.clouds = 3;
    l.ridges = {{0xA8B8D0, 0.6f, 0.24f, 1.3f, 101, true}};
    l.ground = 0xF4F8FC;
    l.groundBase = 0.76f;
    l.trees = Trees::Pines;
    l.treeColor = 0x2A5A48;
    l.treeCount = 8;
    l.landmark = Landmark::Village;
    l.seed = 59;
    d.push_back(Scene("winter_village_2028", l));
  }
  return d;
}

}  // namespace

const std::vector<PictureDesign>& PictureDesigns::Events() {
  // Built on the first call, once even if several threads arrive together, and kept until the
  // program ends, so callers may hold on to the reference.
  static const std::vector<PictureDesign> designs = Make();
  return designs;
}

const PictureDesign& PictureDesigns::Unknown() {
  // The immediately called lambda lets the object be filled in field by field and still be const.
  // The mosaic takes no parameters, so a name and a kind are enough.
  static const PictureDesign design = [] {
    PictureDesign d;
    d.name = "puzzle_unknown";
    d.kind = PictureDesign::Kind::Mosaic;
    return d;
  }();
  return design;
}

}  // namespace picturegen
