// The real content-server binary, started on a free port of 127.0.0.1 for one test and stopped at
// its end.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/child_process.h"

namespace testing_support {

class ContentServerProcess {
 public:
  // Serves contentDir, keeps reports in reportsDir; its log and port file go to workDir.
  ContentServerProcess(const std::string& contentDir, const std::string& reportsDir,
                       const std::string& workDir)
      : portFile_(Fresh(workDir + "/server.port")),
        process_(ZORVA_CONTENT_SERVER,
                 {"--content", contentDir, "--reports", reportsDir, "--port", "0", "--port-file", portFile_},
                 workDir + "/server.log") {
    for (int i = 0; i < 1000 && port_ == 0 && process_.Running(); ++i) {
      std::ifstream in(portFile_);
      if (!(in >> port_)) port_ = 0;
      if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (port_ == 0) throw std::runtime_error("the content server did not start:\n" + process_.Output());
  }

  int port() const { return port_; }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string Url(const std::string& path) const { return Base() + path; }
  ChildProcess& process() { return process_; }
  // The server's log: one line per answered request.
  std::string Log() const { return process_.Output(); }

 private:
  static std::string Fresh(std::string path) {
    std::filesystem::remove(path);
    return path;
  }

  std::string portFile_;
  ChildProcess process_;
  int port_ = 0;
};

}  // namespace testing_support
