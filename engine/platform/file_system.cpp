// POSIX implementation of whole-file access.
#include "engine/platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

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

// Reads the whole file into out, sized once from the file's length (a file that grows meanwhile is
// read to its end). False when there is no such file; throws for other failures.
template <class Buffer>
bool ReadInto(const std::string& path, Buffer& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return false;  // no such file, also under a non-folder
    Fail("Cannot open", path, errno);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int error = errno;
    ::close(fd);
    Fail("Cannot read", path, error);
  }
  if (!S_ISREG(st.st_mode)) {  // a folder is no file
    ::close(fd);
    return false;
  }
  // A byte of room past the length lets the read see the end without growing the buffer (growing
  // it would double what it holds).
  out.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == out.size()) out.resize(out.size() + 4096);
    ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      ::close(fd);
      Fail("Cannot read", path, error);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  out.resize(got);
  return true;
}

}  // namespace

void FileSystem::WriteAllText(const std::string& path, std::string_view text) {
  WriteAtomically(path, text.data(), text.size());
}

void FileSystem::WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  WriteAtomically(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::optional<std::string> FileSystem::TryReadAllText(const std::string& path) {
  std::string text;
  if (!ReadInto(path, text)) return std::nullopt;
  return text;
}

std::string FileSystem::ReadAllText(const std::string& path) {
  std::string text;
  if (!ReadInto(path, text)) Fail("Cannot open", path, ENOENT);
  return text;
}

std::vector<uint8_t> FileSystem::ReadAllBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!ReadInto(path, bytes)) Fail("Cannot open", path, ENOENT);
  return bytes;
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
