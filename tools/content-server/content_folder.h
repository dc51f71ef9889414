// The folder a development content server serves. Request paths are hostile: only a path made of
// plain segments that names a regular file inside the folder, after every symbolic link is followed,
// is ever read. Text documents may name the server itself through "${CONTENT_BASE}", which is
// replaced by the server's own address, so one folder works on any port.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace content_server {

class ContentFolder {
 public:
  static constexpr const char* kBasePlaceholder = "${CONTENT_BASE}";

  // Throws std::runtime_error when root is not an existing folder.
  explicit ContentFolder(const std::filesystem::path& root);

  enum class Lookup { Found, Refused, Missing };
  struct Resolved {
    Lookup lookup = Lookup::Missing;
    std::filesystem::path file;  // set when Found
  };

  // The file a decoded request path ("/api/app/configs/daily.json") names. Refused: the path is not
  // absolute, holds a NUL, a backslash, an empty, "." or ".." segment or a hidden (dot) segment, or
  // leads outside the folder through a link. Missing: nothing, or no regular file, is there.
  Resolved Resolve(const std::string& requestPath) const;

  // The media type served for a file, by its extension.
  static std::string ContentType(const std::filesystem::path& file);
  // The file's bytes; in .json and .txt documents every placeholder is replaced by baseUrl.
  static std::string Read(const std::filesystem::path& file, const std::string& baseUrl);

  // True when path is the folder or lies inside it (after following links).
  bool Contains(const std::filesystem::path& path) const;
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;  // canonical
};

}  // namespace content_server
