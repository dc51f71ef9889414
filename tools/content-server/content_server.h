// The development content server: GET and HEAD of any file of the content folder (the two
// configuration documents, their pictures, the remote parameters, the template report) and POST
// "/save", the log endpoint. Every answer is logged as one line; a failing handler answers 500 and
// the server goes on.
#pragma once

#include <httplib.h>

#include <atomic>
#include <functional>
#include <string>

#include "tools/content-server/content_folder.h"
#include "tools/content-server/report_store.h"

namespace content_server {

struct ServerOptions {
  std::filesystem::path contentFolder;
  std::filesystem::path reportsFolder;
  std::string host = "127.0.0.1";
  int port = 0;  // 0: any free port
  std::size_t maxReportBytes = 1u << 20;
};

class ContentServer {
 public:
  // Throws std::runtime_error for a missing content folder or a reports folder inside it (its
  // reports would be served).
  ContentServer(ServerOptions options, std::function<void(const std::string&)> log);

  // Binds the socket; returns the port. Throws std::runtime_error when the address is taken.
  int Bind();
  // Serves until Stop(); call after Bind(). False when serving failed.
  bool Listen();
  // Any thread, also before Listen() has started serving.
  void Stop();
  // "http://HOST:PORT", what "${CONTENT_BASE}" becomes.
  std::string BaseUrl() const;

 private:
  void ServeFile(const httplib::Request& request, httplib::Response& response);
  void SaveReport(const httplib::Request& request, httplib::Response& response);
  static void Answer(httplib::Response& response, int status, const std::string& text);

  ServerOptions options_;
  ContentFolder folder_;
  ReportStore reports_;
  std::function<void(const std::string&)> log_;
  httplib::Server server_;
  int port_ = 0;
  std::atomic<bool> listenEnded_{false};
};

}  // namespace content_server
