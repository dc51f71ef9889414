// POSIX implementation of whole-file access.
#include "engine/platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/exception.h"

namespace engine {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
  throw IOException(what + " '" + path + "': " + std::strerror(error));
}

void WriteAtomically(const std::string& path, const char* data, std::size_t size) {
  static std::atomic<unsigned> counter{0};
  std::string temp = path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("Cannot create", temp, errno);
  std::size_t written = 0;
  while (written < size) {
    ssize_t n = ::write(fd, data + written, size - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      Fail("Cannot write", temp, error);
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    int error = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    Fail("Cannot flush", temp, error);
  }
  ::close(fd);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    Fail("Cannot replace", path, error);
  }
}

}  // namespace

void FileSystem::WriteAllText(const std::string& path, std::string_view text) {
  WriteAtomically(path, text.data(), text.size());
}

void FileSystem::WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  WriteAtomically(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::optional<std::string> FileSystem::TryReadAllText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (errno == ENOENT || !Exists(path)) return std::nullopt;
    Fail("Cannot open", path, errno);
  }
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) Fail("Cannot read", path, errno);
  return out.str();
}

std::string FileSystem::ReadAllText(const std::string& path) {
  auto text = TryReadAllText(path);
  if (!text) Fail("Cannot open", path, ENOENT);
  return *text;
}

std::vector<uint8_t> FileSystem::ReadAllBytes(const std::string& path) {
  std::string text = ReadAllText(path);
  return std::vector<uint8_t>(text.begin(), text.end());
}

bool FileSystem::Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileSystem::DirectoryExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void FileSystem::CreateDirectories(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error || !DirectoryExists(path)) {
    throw IOException("Cannot create folder '" + path + "': " + (error ? error.message() : "not a folder"));
  }
}

bool FileSystem::Delete(const std::string& path) { return ::unlink(path.c_str()) == 0; }

}  // namespace engine
