// Application settings kept per engine, and the desktop hand-over of addresses.
#include "engine/platform/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <thread>

#include "engine/core/debug.h"
#include "engine/core/runtime.h"

// Answers settings queries from a state object kept as a service of the running engine, so all but
// the two environment lookups go through Runtime::Require(). Configure swaps the settings as a
// whole and leaves the list of opened addresses alone. OpenURL checks an address, records it, and
// starts a desktop process only when the settings allow.
extern char** environ;

namespace engine {
namespace {

struct ApplicationState {
  ApplicationSettings settings;
  std::vector<std::string> opened;
};

ApplicationState& State() { return Runtime::Require().Service<ApplicationState>(); }

bool HasAllowedScheme(const std::string& url) {
  for (const char* scheme : {"http://", "https://", "mailto:"}) {
    if (url.rfind(scheme, 0) == 0) return true;
  }
  return false;
}

}  // namespace

void Application::Configure(ApplicationSettings settings) { State().settings = std::move(settings); }
const ApplicationSettings& Application::Settings() { return State().settings; }
const std::string& Application::persistentDataPath() { return State().settings.dataPath; }
const std::string& Application::assetsPath() { return State().settings.assetsPath; }
bool Application::isWebBuild() { return State().settings.webBuild; }
const std::string& Application::absoluteURL() { return State().settings.launchUrl; }
const std::string& Application::systemLocale() { return State().settings.systemLocale; }

std::string Application::DefaultDataPath() {
  // Only an absolute path counts; an empty or relative value falls through to HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    return std::string(xdg) + "/sudoku-zorva";
  }
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.local/share/sudoku-zorva";
}

std::string Application::DetectSystemLocale() {
  // The first non-empty variable decides, even when it names no language: LC_ALL=C with LANG=de_DE
  // gives "en-US".
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string v = value;
    v = v.substr(0, v.find_first_of(".@"));
    if (v == "C" || v == "POSIX" || v.size() < 2) return "en-US";
    for (char& c : v) {
      if (c == '_') c = '-';
    }
    return v;
  }
  return "en-US";
}

void Application::OpenURL(const std::string& url) {
  // A refused address returns before push_back, so OpenedURLs() holds accepted ones only.
  if (!HasAllowedScheme(url) || url.find_first_of("\r\n") != std::string::npos) {
    Debug::LogError("Refusing to open address '" + url + "': only http, https and mailto addresses open");
    return;
  }
  auto& state = State();
  state.opened.push_back(url);
  Debug::Log("Open URL: " + url);
  if (!state.settings.openUrlsInDesktop) return;
  pid_t pid = 0;
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Debug::LogError("Cannot start xdg-open for '" + url + "'");
    return;
  }
  // Waiting reaps the child so that it does not stay a zombie; the detached thread keeps the
  // caller from blocking until xdg-open exits.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

const std::vector<std::string>& Application::OpenedURLs() { return State().opened; }

void Application::Quit() { Runtime::Require().Quit(); }

}  // namespace engine
