// cupgen: writes the month cups and the placeholder as PNG pictures. Run without arguments for the usage.
#include <string>

#include "engine/platform/file_system.h"
#include "engine/render/picture_codec.h"
#include "tools/common/write_command.h"
#include "tools/cupgen/cup_design.h"
#include "tools/cupgen/cup_painter.h"

namespace {

// Paints every design and saves each as a PNG named after it in the chosen directory. The shared
// write command handles the arguments and calls back with that directory.
constexpr const char* kUsage =
    "usage:\n"
    "  cupgen write [--dir DIR]   write DIR/cup_01.png ... DIR/cup_12.png and DIR/cup_unknown.png\n"
    "                             (default assets/resources/Cups)\n";
// Equal to the painter's grid, so one pixel is one grid unit; the PNG encoder receives the same
// size as the painter.
constexpr int kSize = 512;

void Write(const std::string& dir, const cupgen::CupDesign& design) {
  auto pixels = cupgen::CupPainter::Paint(design, kSize);
  engine::FileSystem::WriteAllBytes(dir + "/" + design.name + ".png",
                                    engine::PictureCodec::EncodePng(kSize, kSize, pixels));
}

}  // namespace

int main(int argc, char** argv) {
  return tools::RunWriteCommand(argc, argv, "cupgen", kUsage, "assets/resources/Cups",
                                [](const std::string& dir) {
                                  for (const auto& design : cupgen::CupDesigns::Months()) Write(dir, design);
                                  Write(dir, cupgen::CupDesigns::Unknown());
                                  // A fixed text for the twelve months plus the placeholder; it
                                  // must be changed by hand if a design is added.
                                  return std::string("13 cups");
                                });
}
