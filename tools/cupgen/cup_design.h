// What makes each month's cup its own: the metal, the bowl's outline, the handles, the stem and the
// enamelled emblem of the month. Twelve designs, one per month, plus the grey placeholder.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace cupgen {

enum class Bowl { Classic, Tulip, Goblet, Chalice, Urn };
enum class Handles { None, Round, Ear, Grand, Small };
enum class Emblem {
  None,
  Snowflake,
  Heart,
  Flower,
  Raindrop,
  Trefoil,
  Sun,
  Waves,
  Sunflower,
  Leaf,
  Crescent,
  Gem,
  Star
};

struct CupDesign {
  std::string name;  // the resource name under Cups/, without the extension
  uint32_t metal;    // 0xRRGGBB of the cup's body
  uint32_t enamel;   // 0xRRGGBB of the emblem
  uint32_t plinth;   // 0xRRGGBB of the base block
  Bowl bowl;
  Handles handles;
  Emblem emblem;
  float bowlWidth;    // half width of the rim, in pixels of a 512 picture
  bool knot;          // a ball on the stem
  bool flat = false;  // one flat colour, no shading (the placeholder)
};

class CupDesigns {
 public:
  // The cups of January to December.
  static const std::array<CupDesign, 12>& Months();
  // The silhouette shown while a cup picture is missing.
  static const CupDesign& Unknown();
};

}  // namespace cupgen
