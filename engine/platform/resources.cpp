// Resource lookup: a name maps to a file under resources/ with one of the known endings.
#include "engine/platform/resources.h"

#include "engine/core/exception.h"
#include "engine/platform/application.h"
#include "engine/platform/file_system.h"

namespace engine {
namespace {

// Names become paths by trying a list of endings in order under the resource root, and the first
// existing file wins. Each lookup passes through Locate, which refuses names that could leave the
// root before it touches the file system. The empty ending, tried last, lets a text name carry its
// own ending.
constexpr const char* kTextEndings[] = {".json", ".txt", ""};
constexpr const char* kPictureEndings[] = {".png", ".jpg", ".jpeg"};

void RequirePlainName(const std::string& name) {
  if (!Resources::IsPlainName(name)) throw IOException("Resource name '" + name + "' is not a plain relative name");
}

// The array is taken by reference so that its length N is deduced from the list. A bad name
// throws, while a missing file gives nullopt, and callers rely on the difference.
template <std::size_t N>
std::optional<std::string> Locate(const std::string& name, const char* const (&endings)[N]) {
  RequirePlainName(name);
  for (const char* ending : endings) {
    std::string path = Resources::Root() + "/" + name + ending;
    if (FileSystem::Exists(path)) return path;
  }
  return std::nullopt;
}

}  // namespace

bool Resources::IsPlainName(const std::string& name) {
  // An embedded zero byte would cut the path short once it is handed on as a C string.
  bool bad = name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
             name.find('\0') != std::string::npos;
  // The bound includes name.size(), so "a/" yields a last empty part and is refused, as "a//b" is
  // for its middle one.
  for (std::size_t start = 0; !bad && start <= name.size();) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    std::string part = name.substr(start, end - start);
    bad = part.empty() || part == "." || part == "..";
    start = end + 1;
  }
  return !bad;
}

std::string Resources::Root() { return Application::assetsPath() + "/resources"; }

std::optional<std::string> Resources::TextPath(const std::string& name) { return Locate(name, kTextEndings); }

// Only absence gives nullopt; a name that is not plain still throws.
std::optional<std::string> Resources::TryLoadText(const std::string& name) {
  auto path = TextPath(name);
  if (!path) return std::nullopt;
  return FileSystem::ReadAllText(*path);
}

std::string Resources::LoadText(const std::string& name) {
  auto text = TryLoadText(name);
  if (!text) throw IOException("Resource not found: '" + name + "'");
  return *text;
}

std::vector<uint8_t> Resources::LoadPictureBytes(const std::string& name) {
  auto path = Locate(name, kPictureEndings);
  if (!path) throw IOException("Picture resource not found: '" + name + "'");
  return FileSystem::ReadAllBytes(*path);
}

// Unlike the loaders, a bad name is answered with false here.
bool Resources::Exists(const std::string& name) {
  try {
    return Locate(name, kTextEndings).has_value() || Locate(name, kPictureEndings).has_value();
  } catch (const IOException&) {
    return false;
  }
}

}  // namespace engine
