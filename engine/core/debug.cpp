// Log sink and hooks. Hooks are called outside the lock so that a hook may log again.
#include "engine/core/debug.h"

#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/exception.h"

namespace engine {
namespace {

// Every log call ends in Write, which echoes to stderr and copies the hook list under one mutex,
// then runs the hooks after releasing it. Errors and exceptions bring a stack trace, lower levels
// an empty one. The state is built on first use, which is when the environment variable is read,
// and SetStderrLevel can replace that level later.
struct LogState {
  std::mutex mutex;
  // Ids grow, so the map's order is the order of adding. Shared pointers let Write run a hook that
  // is removed meanwhile.
  std::map<int, std::shared_ptr<Debug::Hook>> hooks;
  int nextId = 1;
  LogType level = LogType::Log;
  LogState() {
    // Names match exactly, in lower case; other values, "log" included, leave the level at Log.
    if (const char* env = std::getenv("ZORVA_LOG_LEVEL")) {
      std::string v = env;
      if (v == "verbose") level = LogType::Verbose;
      if (v == "warning") level = LogType::Warning;
      if (v == "error") level = LogType::Error;
    }
  }
};

LogState& State() {
  static LogState* state = new LogState();  // never destroyed: threads may log during exit
  return *state;
}

std::string CaptureStackTrace() {
  void* frames[24];
  int count = backtrace(frames, 24);
  std::string trace;
  // The symbols come as one allocated block, so a single free releases all the strings. If that
  // allocation fails, the trace stays empty.
  if (char** symbols = backtrace_symbols(frames, count)) {
    for (int i = 2; i < count; ++i) {  // skip the logger's own frames
      trace += symbols[i];
      trace += '\n';
    }
    std::free(symbols);
  }
  return trace;
}

}  // namespace

void Debug::LogVerbose(std::string_view message) { Write(LogType::Verbose, message, {}); }
void Debug::Log(std::string_view message) { Write(LogType::Log, message, {}); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message, {}); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message, CaptureStackTrace()); }

void Debug::LogException(const std::exception& error) {
  const char* kind = "Exception";
  if (auto* own = dynamic_cast<const Exception*>(&error)) kind = own->Kind();
  std::string text = std::string(kind) + ": " + error.what();
  Write(LogType::Exception, text, CaptureStackTrace());
}

void Debug::LogException(std::exception_ptr error) {
  try {
    // Rethrowing gives access to the exception's real type. A null pointer logs nothing.
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    LogException(e);
  } catch (...) {
    Write(LogType::Exception, "Exception: unknown error", CaptureStackTrace());
  }
}

int Debug::AddHook(Hook hook) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.hooks[id] = std::make_shared<Hook>(std::move(hook));
  return id;
}

void Debug::RemoveHook(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // A Write that has already copied the list can still call this hook after the removal returns.
  s.hooks.erase(id);
}

void Debug::SetStderrLevel(LogType level) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.level = level;
}

LogType Debug::StderrLevel() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.level;
}

const char* Debug::TypeName(LogType type) {
  switch (type) {
    case LogType::Verbose: return "debug";
    case LogType::Log: return "info";
    case LogType::Warning: return "warning";
    case LogType::Error: return "error";
    case LogType::Exception: return "exception";
  }
  return "?";
}

void Debug::Write(LogType type, std::string_view message, std::string stackTrace) {
  auto& s = State();
  std::vector<std::shared_ptr<Hook>> hooks;
  {
    std::lock_guard lock(s.mutex);
    if (type >= s.level) {
      // A string_view need not end in a zero byte, so the length is passed along.
      std::fprintf(stderr, "[%s] %.*s\n", TypeName(type), static_cast<int>(message.size()), message.data());
    }
    // Verbose messages stop after the echo and do not reach hooks.
    if (type == LogType::Verbose) return;
    hooks.reserve(s.hooks.size());
    for (auto& [id, hook] : s.hooks) hooks.push_back(hook);
  }
  std::string text(message);
  for (auto& hook : hooks) {
    try {
      (*hook)(text, stackTrace, type);
    } catch (...) {
      // Printed directly, because logging it through Write would call the failing hook again.
      std::fprintf(stderr, "[error] a log hook failed\n");
    }
  }
}

}  // namespace engine
