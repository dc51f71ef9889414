// Request-path checks and document reading of the content folder.
#include "tools/content-server/content_folder.h"

#include <stdexcept>

#include "engine/platform/file_system.h"

namespace content_server {
namespace fs = std::filesystem;

namespace {

// Maps request paths to files under one root folder and reads those files for sending. The
// constructor fixes the root in canonical form, and later checks compare canonical paths against
// it, one path component at a time. Resolve first judges the request text alone, then asks the
// file system, and reports refused, found or its default result. Read fills in the base URL in
// text documents and returns other files unchanged. This comparison counts the root itself as
// inside, and does not take a sibling such as "data2" for "data".
bool IsInside(const fs::path& root, const fs::path& candidate) {
  auto r = root.begin();
  auto c = candidate.begin();
  for (; r != root.end(); ++r, ++c) {
    if (c == candidate.end() || *r != *c) return false;
  }
  return true;
}

// The comparison is case-sensitive, so ".JSON" is not treated as text.
bool IsTextDocument(const fs::path& file) {
  const auto extension = file.extension();
  return extension == ".json" || extension == ".txt";
}

}  // namespace

ContentFolder::ContentFolder(const fs::path& root) {
  std::error_code error;
  if (!fs::is_directory(root, error))
    throw std::runtime_error("content folder '" + root.string() + "' does not exist");
  // Links in the root are resolved here once. Otherwise a resolved file path could differ from the
  // root in its leading components and be taken as outside.
  root_ = fs::canonical(root);
}

bool ContentFolder::Contains(const fs::path& path) const {
  std::error_code error;
  // The weak form accepts a path whose last parts do not exist yet.
  fs::path resolved = fs::weakly_canonical(fs::absolute(path), error);
  return !error && IsInside(root_, resolved);
}

ContentFolder::Resolved ContentFolder::Resolve(const std::string& requestPath) const {
  Resolved result;
  // An empty path and a bare "/" are both refused, as neither names a file.
  if (requestPath.size() < 2 || requestPath.front() != '/' || requestPath.find('\0') != std::string::npos ||
      requestPath.find('\\') != std::string::npos) {
    result.lookup = Lookup::Refused;
    return result;
  }
  fs::path relative;
  std::size_t start = 1;
  // The bound includes the size itself, so "/a/" yields a last, empty segment and is refused,
  // while "/a" ends after one.
  while (start <= requestPath.size()) {
    std::size_t end = requestPath.find('/', start);
    if (end == std::string::npos) end = requestPath.size();
    std::string segment = requestPath.substr(start, end - start);
    // The leading dot covers ".", ".." and hidden names alike.
    if (segment.empty() || segment.front() == '.') {
      result.lookup = Lookup::Refused;
      return result;
    }
    relative /= segment;
    start = end + 1;
  }
  std::error_code error;
  fs::path candidate = root_ / relative;
  if (!fs::exists(candidate, error)) return result;
  fs::path resolved = fs::canonical(candidate, error);
  if (error) return result;
  // The segments cannot climb out by themselves, but a link inside the folder can lead elsewhere;
  // that shows only after canonical has followed it.
  if (!IsInside(root_, resolved)) {
    result.lookup = Lookup::Refused;
    return result;
  }
  // A directory is not an error: it gets the same default result as a missing file.
  if (!fs::is_regular_file(resolved, error)) return result;
  result.lookup = Lookup::Found;
  result.file = resolved;
  return result;
}

std::string ContentFolder::ContentType(const fs::path& file) {
  const auto extension = file.extension();
  if (extension == ".json") return "application/json; charset=utf-8";
  if (extension == ".txt") return "text/plain; charset=utf-8";
  if (extension == ".png") return "image/png";
  if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
  return "application/octet-stream";
}

std::string ContentFolder::Read(const fs::path& file, const std::string& baseUrl) {
  std::string text = engine::FileSystem::ReadAllText(file.string());
  if (!IsTextDocument(file)) return text;
  const std::string placeholder = kBasePlaceholder;
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  // The search runs over the original text and skips past each match, so a placeholder inside the
  // base URL is not expanded again.
  for (std::size_t at; (at = text.find(placeholder, from)) != std::string::npos;
       from = at + placeholder.size()) {
    out.append(text, from, at - from);
    out.append(baseUrl);
  }
  // Copies what follows the last match, or the whole text when there was none.
  out.append(text, from, std::string::npos);
  return out;
}

}  // namespace content_server
