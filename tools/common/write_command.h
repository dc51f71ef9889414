// The "write [--dir DIR]" command shared by the picture tools: it reads the arguments, makes the folder
// and hands it to the tool's writer, which returns what it wrote. Usage errors exit with 2, failures
// with 1 and a message naming the tool.
#pragma once

#include <cstdio>
#include <exception>
#include <functional>
#include <string>

#include "engine/platform/file_system.h"

namespace tools {

inline int RunWriteCommand(int argc, char** argv, const char* tool, const char* usage, std::string dir,
                           const std::function<std::string(const std::string& dir)>& write) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command != "write") {
    std::fputs(usage, stderr);
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--dir" && i + 1 < argc) {
      dir = argv[++i];
    } else {
      std::fputs(usage, stderr);
      return 2;
    }
  }
  try {
    engine::FileSystem::CreateDirectories(dir);
    const std::string wrote = write(dir);
    std::printf("wrote %s to %s\n", wrote.c_str(), dir.c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", tool, e.what());
    return 1;
  }
}

}  // namespace tools
