// A parsed automation script: one command per line (click, tap, drag, key, type, wait, settle,
// screenshot, expect), '#' comments and blank lines. The text comes from outside the program: every
// malformed line is reported with its line number, and nothing in it can make the parser fail otherwise.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScriptCommand {
  enum class Kind { Click, Tap, Drag, Key, Type, Wait, Screenshot, Expect, Settle };
  Kind kind = Kind::Wait;
  int line = 0;
  std::string path;                      // click, expect
  std::string property;                  // expect
  std::string value;                     // expect's value, type's text, key's name, screenshot's file
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // tap (x1, y1), drag
  double seconds = 0;                    // wait, drag, settle (its real-time limit)
};

class Script {
 public:
  static constexpr std::size_t kMaxLineBytes = 4096;
  static constexpr std::size_t kMaxScriptBytes = 1u << 20;
  static constexpr double kMaxSeconds = 3600;

  // Parses a whole script. `name` prefixes the error messages ("demo.txt:3: ...").
  static Script Parse(std::string_view text, std::string_view name = "script");
  // Reads and parses a file; a missing or oversized file is one error.
  static Script Load(const std::string& path);

  bool ok() const { return errors_.empty(); }
  const std::vector<ScriptCommand>& commands() const { return commands_; }
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  std::vector<ScriptCommand> commands_;
  std::vector<std::string> errors_;
};

}  // namespace engine
