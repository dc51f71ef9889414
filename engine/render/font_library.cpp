// Font lookup by file name and the cache of opened SDL_ttf fonts. Fontconfig is not used: the faces
// are these exact files, the same names on every distribution, and loading fontconfig with its
// configuration and cache cost more of the start-up than the rest of the text.
#include "engine/render/font_library.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/debug.h"
#include "engine/core/exception.h"
#include "engine/platform/file_system.h"

namespace engine {
namespace {

struct FaceFiles {
  std::array<const char*, 3> installed;  // the Debian packages' paths, tried first
  std::array<const char*, 2> names;      // the file names searched for elsewhere, preferred first
};

FaceFiles FilesOf(FontFace face) {
  switch (face) {
    case FontFace::Bold:
      return {{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", nullptr, nullptr},
              {"DejaVuSans-Bold.ttf", nullptr}};
    case FontFace::Icons:
      return {{"/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf",
               "/usr/share/fonts/opentype/font-awesome/FontAwesome.otf",
               "/usr/share/fonts-font-awesome/fonts/fontawesome-webfont.ttf"},
              {"fontawesome-webfont.ttf", "FontAwesome.otf"}};
    case FontFace::Regular:
    default:
      return {{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", nullptr, nullptr},
              {"DejaVuSans.ttf", nullptr}};
  }
}

bool IsFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);  // follows links, as the packages' paths are
}

constexpr FontFace kFaces[] = {FontFace::Regular, FontFace::Bold, FontFace::Icons};

// The installed font files are facts of the machine: looked up once per process. The folders are
// walked only when a face is not where its Debian package puts it.
const std::array<std::string, 3>& ResolvedFiles() {
  static const std::array<std::string, 3> files = [] {
    std::array<std::string, 3> out;
    for (FontFace face : kFaces) {
      std::string path;
      for (const char* installed : FilesOf(face).installed) {
        if (installed && IsFile(installed)) {
          path = installed;
          break;
        }
      }
      if (path.empty())
        path = FontLibrary::SearchFontDirectories(face, FontLibrary::StandardFontDirectories());
      out[static_cast<std::size_t>(face)] = path;
    }
    return out;
  }();
  return files;
}

}  // namespace

std::string FontLibrary::SearchFontDirectories(FontFace face,
                                               const std::vector<std::filesystem::path>& directories) {
  namespace fs = std::filesystem;
  const auto names = FilesOf(face).names;
  for (const fs::path& directory : directories) {
    std::error_code ec;
    fs::recursive_directory_iterator it(directory, fs::directory_options::skip_permission_denied, ec);
    std::size_t best = names.size();
    std::string found;
    // Folders it may not read are skipped, and linked folders not followed: no cycle holds the walk.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      const std::string name = it->path().filename().string();
      for (std::size_t i = 0; i < best; ++i) {
        if (names[i] && name == names[i] && IsFile(it->path())) {
          best = i;
          found = it->path().string();
          break;
        }
      }
      if (best == 0) break;
    }
    if (!found.empty()) return found;
  }
  return {};
}

std::vector<std::filesystem::path> FontLibrary::StandardFontDirectories() {
  std::vector<std::filesystem::path> out = {"/usr/share/fonts", "/usr/local/share/fonts"};
  const char* home = std::getenv("HOME");
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && *dataHome) {
    out.emplace_back(std::filesystem::path(dataHome) / "fonts");
  } else if (home && *home) {
    out.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
  }
  if (home && *home) out.emplace_back(std::filesystem::path(home) / ".fonts");
  return out;
}

std::string FontLibrary::FindFontFile(FontFace face) {
  auto index = static_cast<std::size_t>(face);
  return index < 3 ? ResolvedFiles()[index] : std::string();
}

FontLibrary::FontLibrary() {
  if (TTF_Init() != 0) throw Exception(std::string("SDL_ttf cannot start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  for (auto& [key, open] : fonts_) {
    if (open.font) TTF_CloseFont(open.font);
  }
  fonts_.clear();
  for (auto& [key, file] : files_) {
    if (file.data) ::munmap(file.data, file.size);
  }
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

const FontLibrary::MappedFile* FontLibrary::FileOf(FontFace face, const std::string& path) {
  if (path.empty()) return nullptr;
  int key = static_cast<int>(face);
  auto it = files_.find(key);
  if (it == files_.end()) {
    MappedFile file;
    // Mapped, not read: only the pages of the tables and glyphs in use become resident, and they are
    // the page cache's, shared with every other program using the font.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && info.st_size > 0) {
      void* data = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (data != MAP_FAILED) file = {data, static_cast<std::size_t>(info.st_size)};
    }
    if (!file.data) Debug::LogError("Cannot read font " + path + ": " + std::strerror(errno));
    if (fd >= 0) ::close(fd);
    it = files_.emplace(key, file).first;
  }
  return it->second.data ? &it->second : nullptr;
}

TTF_Font* FontLibrary::Get(FontFace face, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 1024);
  const int key = static_cast<int>(face);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    TTF_Font* font = nullptr;
    const std::string& path = PathOf(face);
    if (const MappedFile* file = FileOf(face, path)) {
      // From memory: FreeType reads glyphs through the stream, and a file stream costs a seek and a
      // read system call for every glyph.
      font = TTF_OpenFontRW(SDL_RWFromConstMem(file->data, static_cast<int>(file->size)), 1, pixelSize);
      if (!font) {
        Debug::LogError("Cannot open font " + path + ": " + TTF_GetError());
      } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        TTF_SetFontKerning(font, 1);
      }
    }
    it = fonts_.emplace(key, OpenFont{font, pixelSize}).first;
  }
  OpenFont& open = it->second;
  // One font per face, set to the size asked for: each size opened apart would keep its own FreeType
  // face and HarfBuzz tables, a few hundred kilobytes each, and the screens use dozens of sizes.
  if (open.font && open.pixelSize != pixelSize) {
    if (TTF_SetFontSize(open.font, pixelSize) == 0) {
      open.pixelSize = pixelSize;
    } else {
      Debug::LogError("Cannot size font " + PathOf(face) + " to " + std::to_string(pixelSize) + ": " + TTF_GetError());
    }
  }
  return open.font;
}

}  // namespace engine
