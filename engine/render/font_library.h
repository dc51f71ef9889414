// The fonts text is drawn with: DejaVu Sans, DejaVu Sans Bold and the Font Awesome 4.7 icon font,
// found through fontconfig (or their Debian install paths), each opened once per pixel size with
// SDL_ttf and kept until the library goes. Main thread.
#pragma once

#include <map>
#include <string>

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
  // The face opened at a pixel size (clamped to 1..1024), or nullptr when it cannot be opened.
  TTF_Font* Get(FontFace face, int pixelSize);
  std::size_t OpenCount() const { return fonts_.size(); }

  // Locates a face's file: fontconfig first (when the match really is the wanted family), then
  // the Debian install paths; looked up once per process. Empty when none exists. Any thread.
  static std::string FindFontFile(FontFace face);

 private:
  std::map<int, std::string> paths_;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;
  std::map<int, bool> reportedMissing_;
};

}  // namespace engine
