// content-server: serves a content folder on 127.0.0.1 for development and the end-to-end tests.
// Run without arguments for the usage. SIGINT and SIGTERM stop it cleanly.
#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/file_system.h"
#include "tools/content-server/content_server.h"

namespace {

// Turns the command line into server options, then runs one server until a signal or a failure
// ends it. The stop signals are blocked first, then the port is bound and announced, and only then
// does a stopper thread wait for a signal while the main thread serves. Whichever of the two ends
// first releases the other, and the stopper is joined before the server is destroyed. The exit
// code is 0 after a stop, 1 for a failure and 2 for a bad command line.
constexpr const char* kUsage =
    "usage: content-server --content DIR --reports DIR [--host ADDRESS] [--port N] [--port-file FILE]\n"
    "  --content DIR     the folder served (GET and HEAD)\n"
    "  --reports DIR     where POST /save keeps each report as one file (not inside the content folder)\n"
    "  --host ADDRESS    default 127.0.0.1\n"
    "  --port N          default 0: any free port\n"
    "  --port-file FILE  the bound port is written there once the server listens\n";

// The whole text must be one decimal number: "80x" leaves end short of the text's end, and "70000"
// parses but fails the range check. The parsed number is stored before that check, so *port can
// hold a bad value when this returns false.
bool ParsePort(const std::string& text, int* port) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *port);
  return error == std::errc() && end == text.data() + text.size() && *port >= 0 && *port <= 65535;
}

}  // namespace

int main(int argc, char** argv) {
  content_server::ServerOptions options;
  std::string portFile;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) {
      std::fprintf(stderr, "content-server: missing value after %s\n%s", arg.c_str(), kUsage);
      return 2;
    }
    const std::string value = argv[++i];
    if (arg == "--content") {
      options.contentFolder = value;
    } else if (arg == "--reports") {
      options.reportsFolder = value;
    } else if (arg == "--host") {
      options.host = value;
    } else if (arg == "--port") {
      if (!ParsePort(value, &options.port)) {
        std::fprintf(stderr, "content-server: bad port '%s'\n", value.c_str());
        return 2;
      }
    } else if (arg == "--port-file") {
      portFile = value;
    } else {
      std::fprintf(stderr, "content-server: unknown argument '%s'\n%s", arg.c_str(), kUsage);
      return 2;
    }
  }
  if (options.contentFolder.empty() || options.reportsFolder.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  // The signals are taken by one waiting thread; the server's own threads inherit the blocked mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  // Declared outside the try block so that it outlives the server, whose threads log through it.
  std::mutex logMutex;
  auto log = [&logMutex](const std::string& line) {
    std::lock_guard lock(logMutex);
    std::printf("%s\n", line.c_str());
    // Flushed line by line, because stdout is fully buffered when it goes to a pipe or a file.
    std::fflush(stdout);
  };
  try {
    content_server::ContentServer server(options, log);
    int port = server.Bind();
    log("content-server: serving " + options.contentFolder.string() + " on " + server.BaseUrl());
    // Written after Bind(), so it holds the real port even when 0 was asked for.
    if (!portFile.empty()) engine::FileSystem::WriteAllText(portFile, std::to_string(port) + "\n");
    std::thread stopper([&server, &stopSignals] {
      int signal = 0;
      // A signal that came before this point is still pending, because it was blocked earlier, and
      // is taken here at once.
      sigwait(&stopSignals, &signal);
      server.Stop();
    });
    bool stopped = server.Listen();
    // A listen that ended by itself wakes the stopper; after a signal this is a no-op.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    if (!stopped) {
      std::fputs("content-server: the server stopped unexpectedly\n", stderr);
      return 1;
    }
    log("content-server: stopped");
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "content-server: %s\n", e.what());
    return 1;
  }
}
