// The engine's log: levels, a stderr sink with a level filter, and hooks that observe every message.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Verbose = 0, Log = 1, Warning = 2, Error = 3, Exception = 4 };

class Debug {
 public:
  // A hook sees every message of level Log and above with its stack trace. It runs on the thread that
  // logged, so it must only hand the message over (for instance to the main-thread queue).
  using Hook = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

  // Any thread.
  static void LogVerbose(std::string_view message);
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  // Logs an exception as "Kind: message".
  static void LogException(const std::exception& error);
  static void LogException(std::exception_ptr error);

  // Returns an id for RemoveHook. Any thread.
  static int AddHook(Hook hook);
  static void RemoveHook(int id);

  // Messages below this level are not echoed to stderr (hooks still see them). Default: Log,
  // or the level named by ZORVA_LOG_LEVEL (verbose, log, warning, error).
  static void SetStderrLevel(LogType level);
  static LogType StderrLevel();

  static const char* TypeName(LogType type);

 private:
  static void Write(LogType type, std::string_view message, std::string stackTrace);
};

}  // namespace engine
