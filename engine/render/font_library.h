// The fonts text is drawn with: DejaVu Sans, DejaVu Sans Bold and the Font Awesome 4.7 icon font,
// found at their Debian install paths (or by their file names in the usual font folders), each file
// mapped into memory once and opened once with SDL_ttf, at the size last asked for; kept until the
// library goes.
// Main thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
 public:
  FontLibrary();  // TTF_Init (reference counted by SDL_ttf); throws Exception when it fails
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The font file of a face, or empty when none was found (logged once).
  const std::string& PathOf(FontFace face);
  // The face set to a pixel size (clamped to 1..1024), or nullptr when it cannot be opened. A face has
  // one font: the pointer stays the same, and the next Get of the face may change its size.
  TTF_Font* Get(FontFace face, int pixelSize);

  // Locates a face's file: the Debian install paths first, then SearchFontDirectories over
  // StandardFontDirectories(); looked up once per process. Empty when none exists. Any thread.
  static std::string FindFontFile(FontFace face);
  // The face's file in the first of the folders (their subfolders included) that holds one of its
  // file names (DejaVuSans.ttf; DejaVuSans-Bold.ttf; fontawesome-webfont.ttf, FontAwesome.otf),
  // the earlier name when a folder holds both. Empty when none does.
  static std::string SearchFontDirectories(FontFace face,
                                           const std::vector<std::filesystem::path>& directories);
  // Where distributions and users put fonts: /usr/share/fonts, /usr/local/share/fonts,
  // $XDG_DATA_HOME/fonts (~/.local/share/fonts) and ~/.fonts.
  static std::vector<std::filesystem::path> StandardFontDirectories();

 private:
  struct MappedFile {
    void* data = nullptr;
    std::size_t size = 0;
  };
  struct OpenFont {
    TTF_Font* font;
    int pixelSize;
  };
  // The face's file, mapped once; nullptr when it cannot be read.
  const MappedFile* FileOf(FontFace face, const std::string& path);

  std::map<int, std::string> paths_;
  std::map<int, MappedFile> files_;  // must outlive fonts_, which read from it
  std::map<int, OpenFont> fonts_;
  std::map<int, bool> reportedMissing_;
};

}  // namespace engine
