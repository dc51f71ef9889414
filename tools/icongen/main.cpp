// icongen: draws the application icon as PNG files, one per size.
#include <charconv>
#include <cstdio>
#include <exception>
#include <string>

#include "engine/platform/file_system.h"
#include "tools/icongen/app_icon.h"

// Turns each size argument into one icon, written under a folder named after that size. Arguments
// are handled in order, so a bad one ends the run with status 2 after the earlier sizes are
// already written; an exception gives status 1.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: icongen OUT_DIR SIZE...   writes OUT_DIR/SIZExSIZE/sudoku-zorva.png\n", stderr);
    return 2;
  }
  try {
    const std::string dir = argv[1];
    for (int i = 2; i < argc; ++i) {
      const std::string text = argv[i];
      int size = 0;
      auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
      // Comparing end with the end of the text rejects trailing characters such as '64px', which
      // from_chars would parse as 64.
      if (error != std::errc() || end != text.data() + text.size() || size < 16 || size > 1024) {
        std::fprintf(stderr, "icongen: bad size '%s' (16 to 1024)\n", text.c_str());
        return 2;
      }
      const std::string folder = dir + "/" + text + "x" + text;
      engine::FileSystem::CreateDirectories(folder);
      icongen::AppIcon::Paint(size).WritePng(folder + "/sudoku-zorva.png");
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "icongen: %s\n", e.what());
    return 1;
  }
}
