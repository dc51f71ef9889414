// Shared by the fuzz targets: the input as text, and an engine with its own scratch data and assets
// folders for readers that go through the engine's files.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/runtime.h"
#include "engine/platform/application.h"

namespace fuzzing {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

// A broken property of the code under test: libFuzzer records the input that led here.
inline void Require(bool condition) {
  if (!condition) std::abort();
}

// The scratch folder of this process, made once and emptied at exit.
inline const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("zorva-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path / "data");
    std::filesystem::create_directories(path / "assets" / "phrases");
    std::atexit([] { std::filesystem::remove_all(ScratchFolder()); });
    return path;
  }();
  return folder;
}

// Writes a file directly: the engine's atomic write flushes to disk, far too slow per input.
inline void PutFile(const std::filesystem::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// A fresh engine per input, so nothing read from one input is cached for the next.
class FuzzEngine {
 public:
  FuzzEngine() {
    engine::ApplicationSettings settings;
    settings.dataPath = (ScratchFolder() / "data").string();
    settings.assetsPath = (ScratchFolder() / "assets").string();
    settings.openUrlsInDesktop = false;
    engine::Application::Configure(settings);
  }
  std::filesystem::path DataFile(const char* name) const { return ScratchFolder() / "data" / name; }
  std::filesystem::path AssetFile(const char* name) const { return ScratchFolder() / "assets" / name; }

 private:
  engine::Runtime runtime_;
};

}  // namespace fuzzing
