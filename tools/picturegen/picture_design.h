// What each picture-puzzle event hides: a landscape built from layers (sky, light, stars, aurora,
// mountains, water, hills, trees, a landmark) or a mandala of petal rings. One design per event code,
// plus the mosaic placeholder shown while a picture is missing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace picturegen {

enum class Light { None, Sun, Moon };
enum class Trees { None, Pines, Round, Cacti, Palms, Blossoms };
enum class Landmark { None, Village, Lighthouse, Balloons, Windmill, Castle };

struct Ridge {
  uint32_t color;
  float base;       // the ridge's mean height, 0 top to 1 bottom
  float amplitude;  // peak height
  float frequency;  // peaks across the picture
  uint32_t seed;
  bool snow = false;
};

struct Landscape {
  uint32_t skyTop = 0, skyBottom = 0;
  Light light = Light::None;
  float lightX = 0.7f, lightY = 0.25f, lightRadius = 0.07f;
  uint32_t lightColor = 0xFFF4D0;
  bool stars = false;
  uint32_t aurora = 0;  // 0: none
  int clouds = 0;
  uint32_t cloudColor = 0xFFFFFF;
  std::vector<Ridge> ridges;  // back to front
  uint32_t water = 0;         // 0: none; otherwise the water's colour below the horizon
  float horizon = 0.62f;
  uint32_t ground = 0;  // the front hill
  float groundBase = 0.82f;
  Trees trees = Trees::None;
  uint32_t treeColor = 0x2E5A3A;
  int treeCount = 0;
  Landmark landmark = Landmark::None;
  bool night = false;  // lit windows
  uint32_t seed = 1;
};

struct Mandala {
  uint32_t background, backgroundEdge;
  std::array<uint32_t, 5> palette;
  int petals = 12;
  uint32_t seed = 1;
};

struct PictureDesign {
  std::string name;  // the resource name under Puzzles/, without the extension
  enum class Kind { Landscape, Mandala, Mosaic } kind = Kind::Landscape;
  Landscape landscape{};
  Mandala mandala{};
};

class PictureDesigns {
 public:
  // The side of the shipped pictures, in pixels.
  static constexpr int c_size = 768;
  // The pictures of the shipped events, in the events' order.
  static const std::vector<PictureDesign>& Events();
  // The placeholder: a mosaic of the cover colours.
  static const PictureDesign& Unknown();
};

}  // namespace picturegen
