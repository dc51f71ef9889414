// Whole-file reads and writes. Every write goes to a temporary file in the same folder, is flushed to
// disk, then renamed over the target, so a crash leaves either the old or the new file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileSystem {
 public:
  // Throw IOException naming the path and the reason. Any thread.
  static void WriteAllText(const std::string& path, std::string_view text);
  // The same for a file rewritten often (the profile, every second of a game): the temporary file is
  // kept beside it as path + ".spare", holding the previous text, and the two names are exchanged.
  static void RewriteAllText(const std::string& path, std::string_view text);
  static void WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes);
  static std::string ReadAllText(const std::string& path);
  static std::vector<uint8_t> ReadAllBytes(const std::string& path);
  // nullopt when the file does not exist; throws for other failures.
  static std::optional<std::string> TryReadAllText(const std::string& path);

  static bool Exists(const std::string& path);
  static bool DirectoryExists(const std::string& path);
  // Creates the folder and its parents; throws IOException on failure.
  static void CreateDirectories(const std::string& path);
  static bool Delete(const std::string& path);
};

}  // namespace engine
