// picturegen: writes the picture-puzzle events' pictures and the placeholder as PNG pictures. Run without
// arguments for the usage.
#include <cstdio>
#include <exception>
#include <string>

#include "engine/platform/file_system.h"
#include "engine/render/picture_codec.h"
#include "tools/picturegen/picture_design.h"
#include "tools/picturegen/picture_painter.h"

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  picturegen write [--dir DIR]   write DIR/<event code>.png for every shipped event and\n"
    "                                 DIR/puzzle_unknown.png (default assets/resources/Puzzles)\n";

void Write(const std::string& dir, const picturegen::PictureDesign& design, int size) {
  auto pixels = picturegen::PicturePainter::Paint(design, size);
  engine::FileSystem::WriteAllBytes(dir + "/" + design.name + ".png",
                                    engine::PictureCodec::EncodePng(size, size, pixels));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command != "write") {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string dir = "assets/resources/Puzzles";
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
    for (const auto& design : picturegen::PictureDesigns::Events()) {
      Write(dir, design, picturegen::PictureDesigns::c_size);
    }
    Write(dir, picturegen::PictureDesigns::Unknown(), picturegen::PictureDesigns::c_size);
    std::printf("wrote %zu pictures to %s\n", picturegen::PictureDesigns::Events().size() + 1, dir.c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "picturegen: %s\n", e.what());
    return 1;
  }
}
