// picturegen: writes the picture-puzzle events' pictures and the placeholder as PNG pictures. Run without
// arguments for the usage.
#include <string>

#include "engine/platform/file_system.h"
#include "engine/render/picture_codec.h"
#include "tools/common/write_command.h"
#include "tools/picturegen/picture_design.h"
#include "tools/picturegen/picture_painter.h"

namespace {

// Paints one picture per shipped event plus the placeholder and writes them as PNG files, from a
// callback that RunWriteCommand receives along with the arguments, the usage text and the default
// directory.
constexpr const char* kUsage =
    "usage:\n"
    "  picturegen write [--dir DIR]   write DIR/<event code>.png for every shipped event and\n"
    "                                 DIR/puzzle_unknown.png (default assets/resources/Puzzles)\n";

// The same size goes to the painter and the encoder, because the pixel vector carries no width of
// its own.
void Write(const std::string& dir, const picturegen::PictureDesign& design, int size) {
  auto pixels = picturegen::PicturePainter::Paint(design, size);
  engine::FileSystem::WriteAllBytes(dir + "/" + design.name + ".png",
                                    engine::PictureCodec::EncodePng(size, size, pixels));
}

}  // namespace

int main(int argc, char** argv) {
  return tools::RunWriteCommand(
      argc, argv, "picturegen", kUsage, "assets/resources/Puzzles", [](const std::string& dir) {
        for (const auto& design : picturegen::PictureDesigns::Events())
          Write(dir, design, picturegen::PictureDesigns::c_size);
        Write(dir, picturegen::PictureDesigns::Unknown(), picturegen::PictureDesigns::c_size);
        // Events() does not contain the placeholder, hence the + 1: the 21 designs listed now give
        // "22 pictures".
        return std::to_string(picturegen::PictureDesigns::Events().size() + 1) + " pictures";
      });
}
