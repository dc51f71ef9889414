// Routes of the development content server.
#include "tools/content-server/content_server.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace content_server {
namespace {

std::filesystem::path OutsideOf(const ContentFolder& folder, const std::filesystem::path& reports) {
  if (folder.Contains(reports))
    throw std::runtime_error("the reports folder must not lie inside the content folder");
  return reports;
}

// A request path as one safe log line: control bytes from the client never reach the terminal.
std::string Printable(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return text;
}

}  // namespace

ContentServer::ContentServer(ServerOptions options, std::function<void(const std::string&)> log)
    : options_(std::move(options)),
      folder_(options_.contentFolder),
      reports_(OutsideOf(folder_, options_.reportsFolder)),
      log_(std::move(log)) {
  // The library's default also sets SO_REUSEPORT, which lets a second server share a taken port
  // and steal half of its requests; a taken port must be an error instead.
  server_.set_socket_options([](socket_t socket) {
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  server_.set_payload_max_length(options_.maxReportBytes);
  server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { ServeFile(req, res); });
  server_.Post("/save",
               [this](const httplib::Request& req, httplib::Response& res) { SaveReport(req, res); });
  server_.set_exception_handler(
      [this](const httplib::Request& req, httplib::Response& res, std::exception_ptr e) {
        std::string what = "unknown error";
        try {
          if (e) std::rethrow_exception(e);
        } catch (const std::exception& error) {
          what = error.what();
        } catch (...) {
        }
        log_("error answering " + req.method + " " + Printable(req.path) + ": " + what);
        Answer(res, 500, "internal error");
      });
  server_.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    log_(Printable(req.method) + " " + Printable(req.path) + " " + std::to_string(res.status));
  });
}

int ContentServer::Bind() {
  port_ = options_.port == 0 ? server_.bind_to_any_port(options_.host)
                             : (server_.bind_to_port(options_.host, options_.port) ? options_.port : -1);
  if (port_ <= 0) {
    throw std::runtime_error("cannot listen on " + options_.host + ":" + std::to_string(options_.port));
  }
  return port_;
}

bool ContentServer::Listen() {
  bool served = server_.listen_after_bind();
  listenEnded_ = true;
  return served;
}

void ContentServer::Stop() {
  // The library ignores a stop that comes before its loop runs, which would then never end.
  while (!server_.is_running() && !listenEnded_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  server_.stop();
}

std::string ContentServer::BaseUrl() const {
  // The server's own bound address, never the request's Host header, which the client chooses.
  std::string url = "http://";
  url += options_.host;
  url += ':';
  url += std::to_string(port_);
  return url;
}

void ContentServer::Answer(httplib::Response& response, int status, const std::string& text) {
  response.status = status;
  response.set_content(text + "\n", "text/plain; charset=utf-8");
}

void ContentServer::ServeFile(const httplib::Request& request, httplib::Response& response) {
  auto resolved = folder_.Resolve(request.path);
  switch (resolved.lookup) {
    case ContentFolder::Lookup::Refused:
      Answer(response, 403, "forbidden");
      return;
    case ContentFolder::Lookup::Missing:
      Answer(response, 404, "not found");
      return;
    case ContentFolder::Lookup::Found:
      break;
  }
  response.status = 200;
  response.set_content(ContentFolder::Read(resolved.file, BaseUrl()),
                       ContentFolder::ContentType(resolved.file));
}

void ContentServer::SaveReport(const httplib::Request& request, httplib::Response& response) {
  std::string type = request.get_header_value("Content-Type");
  type = type.substr(0, type.find(';'));
  if (type != "application/json") {
    Answer(response, 415, "a report is sent as application/json");
    return;
  }
  if (std::string problem = ReportStore::Validate(request.body); !problem.empty()) {
    Answer(response, 400, problem);
    return;
  }
  std::string name = reports_.Store(request.body);
  log_("report stored as " + (reports_.folder() / name).string());
  response.status = 200;
  response.set_content("{}", "application/json; charset=utf-8");
}

}  // namespace content_server
