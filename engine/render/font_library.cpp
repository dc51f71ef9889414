// Font lookup with fontconfig and the cache of opened SDL_ttf fonts.
#include "engine/render/font_library.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "engine/core/debug.h"
#include "engine/core/exception.h"
#include "engine/platform/file_system.h"

namespace engine {
namespace {

struct FaceInfo {
  const char* pattern;  // fontconfig pattern
  const char* family;   // the family the match must have
  const char* fallbacks[3];
};

FaceInfo Info(FontFace face) {
  switch (face) {
    case FontFace::Bold:
      return {"DejaVu Sans:style=Bold",
              "DejaVu Sans",
              {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", nullptr, nullptr}};
    case FontFace::Icons:
      return {"FontAwesome",
              "FontAwesome",
              {"/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf",
               "/usr/share/fonts/opentype/font-awesome/FontAwesome.otf",
               "/usr/share/fonts-font-awesome/fonts/fontawesome-webfont.ttf"}};
    case FontFace::Regular:
    default:
      return {"DejaVu Sans:style=Book",
              "DejaVu Sans",
              {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", nullptr, nullptr}};
  }
}

std::string FontconfigMatch(FcConfig* config, const FaceInfo& info, bool bold) {
  std::string result;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(info.pattern));
  if (!pattern) return result;
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult res = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &res);
  if (match) {
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    int weight = 0;
    bool familyOk = FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                    std::string(reinterpret_cast<char*>(family)) == info.family;
    bool weightOk = FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) != FcResultMatch ||
                    (bold ? weight >= FC_WEIGHT_BOLD : weight < FC_WEIGHT_DEMIBOLD);
    if (familyOk && weightOk && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      result = reinterpret_cast<char*>(file);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return result;
}

constexpr FontFace kFaces[] = {FontFace::Regular, FontFace::Bold, FontFace::Icons};

// The installed font files are facts of the machine: looked up once per process. The Debian install
// paths come first: loading fontconfig's configuration and cache costs more of the start-up than
// the rest of the text. Fontconfig, in a private configuration destroyed afterwards (the global one
// is never touched), finds the faces installed elsewhere.
const std::array<std::string, 3>& ResolvedFiles() {
  static const std::array<std::string, 3> files = [] {
    std::array<std::string, 3> out;
    FcConfig* config = nullptr;
    for (FontFace face : kFaces) {
      FaceInfo info = Info(face);
      std::error_code ec;
      std::string path;
      for (const char* fallback : info.fallbacks) {
        if (fallback && std::filesystem::is_regular_file(fallback, ec)) {
          path = fallback;
          break;
        }
      }
      if (path.empty()) {
        if (!config) config = FcInitLoadConfigAndFonts();
        path = config ? FontconfigMatch(config, info, face == FontFace::Bold) : std::string();
        if (!path.empty() && !std::filesystem::is_regular_file(path, ec)) path.clear();
      }
      out[static_cast<std::size_t>(face)] = path;
    }
    if (config) FcConfigDestroy(config);
    return out;
  }();
  return files;
}

}  // namespace

std::string FontLibrary::FindFontFile(FontFace face) {
  auto index = static_cast<std::size_t>(face);
  return index < 3 ? ResolvedFiles()[index] : std::string();
}

FontLibrary::FontLibrary() {
  if (TTF_Init() != 0) throw Exception(std::string("SDL_ttf cannot start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
  fonts_.clear();
  TTF_Quit();
}

const std::string& FontLibrary::PathOf(FontFace face) {
  int key = static_cast<int>(face);
  auto it = paths_.find(key);
  if (it == paths_.end()) {
    it = paths_.emplace(key, FindFontFile(face)).first;
    if (it->second.empty() && !reportedMissing_[key]) {
      reportedMissing_[key] = true;
      Debug::LogError(std::string("No font file found for the ") +
                      (face == FontFace::Icons ? "icon font (fonts-font-awesome)"
                                               : "DejaVu Sans face (fonts-dejavu-core)") +
                      "; its text is not drawn");
    }
  }
  return it->second;
}

const std::vector<uint8_t>* FontLibrary::FileOf(FontFace face, const std::string& path) {
  if (path.empty()) return nullptr;
  int key = static_cast<int>(face);
  auto it = files_.find(key);
  if (it == files_.end()) {
    std::vector<uint8_t> bytes;
    try {
      bytes = FileSystem::ReadAllBytes(path);
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Cannot read font ") + e.what());
    }
    it = files_.emplace(key, std::move(bytes)).first;
  }
  return it->second.empty() ? nullptr : &it->second;
}

TTF_Font* FontLibrary::Get(FontFace face, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 1024);
  auto key = std::make_pair(static_cast<int>(face), pixelSize);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = nullptr;
  const std::string& path = PathOf(face);
  if (const std::vector<uint8_t>* bytes = FileOf(face, path)) {
    // From memory: FreeType reads glyphs through the stream, and a file stream costs a seek and a
    // read system call for every glyph.
    font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, pixelSize);
    if (!font) {
      Debug::LogError("Cannot open font " + path + ": " + TTF_GetError());
    } else {
      TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
      TTF_SetFontKerning(font, 1);
    }
  }
  fonts_.emplace(key, font);
  return font;
}

}  // namespace engine
