// The log endpoint's store: each accepted report ({"Subject": text, "Message": text}) becomes one
// file of its own in the reports folder, written whole. Thread-safe: the server answers on a pool.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

namespace content_server {

class ReportStore {
 public:
  // Creates the folder when it is missing; throws engine::IOException when it cannot.
  explicit ReportStore(std::filesystem::path folder);

  // Empty when body is a report; otherwise why it is not one.
  static std::string Validate(const std::string& body);
  // Writes the report body unchanged to a new file; returns the file's name.
  std::string Store(const std::string& body);

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::mutex mutex_;
  uint64_t sequence_ = 0;
};

}  // namespace content_server
