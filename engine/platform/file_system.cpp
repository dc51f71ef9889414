// POSIX implementation of whole-file access.
#include "engine/platform/file_system.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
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

// Writes the spare beside path in place and exchanges the two names: no file is made or removed, which
// halves what the file system spends on a write. False, with path untouched, where it does not apply:
// no plain file to exchange with yet, the spare in use by another process or not a plain file.
bool RewriteThroughSpare(const std::string& path, const char* data, std::size_t size) {
  struct stat target {};
  if (::lstat(path.c_str(), &target) != 0 || !S_ISREG(target.st_mode)) return false;
  const std::string spare = path + ".spare";
  const int fd = ::open(spare.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return false;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  // Another process writing the same folder holds the lock. One that exchanged the names since this
  // open has left this descriptor on the live file, which must never be written in place.
  struct stat opened {};
  struct stat named {};
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
      ::lstat(spare.c_str(), &named) != 0 || named.st_ino != opened.st_ino || named.st_dev != opened.st_dev) {
    return false;
  }
  const auto fail = [&](const char* what, int error) {
    ::unlink(spare.c_str());
    Fail(what, spare, error);
  };
  std::size_t written = 0;
  while (written < size) {
    ssize_t n = ::pwrite(fd, data + written, size - written, static_cast<off_t>(written));
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("Cannot write", errno);
    }
    written += static_cast<std::size_t>(n);
  }
  // Cut only a longer old text: even a truncation to the same length costs the file system work.
  if (opened.st_size > static_cast<off_t>(size) && ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
    fail("Cannot write", errno);
  }
  if (::fsync(fd) != 0) fail("Cannot flush", errno);
  if (::renameat2(AT_FDCWD, spare.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) return true;
  // A file system without the exchange takes the spare as the new file.
  if ((errno != EINVAL && errno != ENOSYS) || ::rename(spare.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(spare.c_str());
    Fail("Cannot replace", path, error);
  }
  return true;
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

void FileSystem::RewriteAllText(const std::string& path, std::string_view text) {
  if (!RewriteThroughSpare(path, text.data(), text.size())) WriteAtomically(path, text.data(), text.size());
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
