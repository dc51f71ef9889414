// cupgen: writes the month cups and the placeholder as PNG pictures. Run without arguments for the usage.
#include <cstdio>
#include <exception>
#include <string>

#include "engine/platform/file_system.h"
#include "engine/render/picture_codec.h"
#include "tools/cupgen/cup_design.h"
#include "tools/cupgen/cup_painter.h"

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  cupgen write [--dir DIR]   write DIR/cup_01.png ... DIR/cup_12.png and DIR/cup_unknown.png\n"
    "                             (default assets/resources/Cups)\n";
constexpr int kSize = 512;

void Write(const std::string& dir, const cupgen::CupDesign& design) {
  auto pixels = cupgen::CupPainter::Paint(design, kSize);
  engine::FileSystem::WriteAllBytes(dir + "/" + design.name + ".png",
                                    engine::PictureCodec::EncodePng(kSize, kSize, pixels));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command != "write") {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string dir = "assets/resources/Cups";
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--dir" && i + 1 < argc) {
      dir = argv[++i];
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  try {
    engine::FileSystem::CreateDirectories(dir);
    for (const auto& design : cupgen::CupDesigns::Months()) Write(dir, design);
    Write(dir, cupgen::CupDesigns::Unknown());
    std::printf("wrote 13 cups to %s\n", dir.c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cupgen: %s\n", e.what());
    return 1;
  }
}
