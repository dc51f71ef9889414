// The script parser: tokens (double quotes group words, \" and \\ escape inside them), one command per
// line, with the reason for each rejected line.
#include "engine/ui/script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/platform/input.h"

namespace engine {
namespace {

// Turns script text into commands and error messages. Load reads a file and hands its text to
// Parse, which cuts it into lines, has Tokenize split each into words, and fills a ScriptCommand
// in the branch of its first word. A bad line adds one error and is skipped while parsing goes on,
// so a single run reports all bad lines. The branches rely on their argument count being checked
// before they index the words.
struct Tokens {
  std::vector<std::string> words;
  // For a quoted word the offset lies past the closing quote, so the rest of a line can be cut
  // from the original text.
  std::vector<std::size_t> ends;  // byte offset after each word in the line
  std::string error;
};

// `type "a b" c` gives the words type, a b and c, with ends 4, 10 and 12.
Tokens Tokenize(std::string_view line) {
  Tokens t;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string word;
    // A quote opens a group only at the start of a word: a"b" stays one word with its quotes,
    // while "a"b gives two words, a and b.
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        // A backslash before any other character is kept as it is, so only a quote or a backslash
        // needs escaping.
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          word += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          word += c;
        }
      }
      if (!closed) {
        t.error = "unterminated quote";
        return t;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
    }
    t.words.push_back(std::move(word));
    t.ends.push_back(i);
  }
  return t;
}

std::optional<double> Number(const std::string& s) {
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars stops at the first character that does not fit, so the end check is what refuses
  // "12px". It also accepts "inf" and "nan", which isfinite refuses.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The text after the command word, as written (type keeps its spaces); quotes around it are removed.
std::string Rest(std::string_view line, const Tokens& t) {
  std::string_view rest = line.substr(t.ends[0]);
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
  // The word count tells one quoted text from several: "a b" returns the token with its escapes
  // resolved, while "a" "b" also starts and ends with a quote but is returned as written.
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"' && t.words.size() == 2) return t.words[1];
  return std::string(rest);
}

}  // namespace

Script Script::Parse(std::string_view text, std::string_view name) {
  Script script;
  auto fail = [&](int line, const std::string& message) {
    script.errors_.push_back(std::string(name) + ":" + std::to_string(line) + ": " + message);
  };
  if (text.size() > kMaxScriptBytes) {
    fail(0, "script is larger than " + std::to_string(kMaxScriptBytes) + " bytes");
    return script;
  }
  int number = 0;
  std::size_t pos = 0;
  // The last line sets pos to size() + 1, which ends the loop. Text that ends in a newline, and
  // empty text, give one more empty line, skipped below as blank.
  while (pos <= text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::string_view line =
        text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++number;
    // Accepts CRLF line ends; otherwise the last word of each line would carry the '\r'.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kMaxLineBytes) {
      fail(number, "line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
      continue;
    }
    if (line.find('\0') != std::string_view::npos) {
      fail(number, "line contains a NUL byte");
      continue;
    }
    std::size_t first = line.find_first_not_of(" \t");
    // '#' starts a comment only as the first non-blank character: `type #1` types #1.
    if (first == std::string_view::npos || line[first] == '#') continue;

    Tokens t = Tokenize(line);
    if (!t.error.empty()) {
      fail(number, t.error);
      continue;
    }
    // There is at least one word here, because the line has a non-blank character and Tokenize
    // reported no error.
    const std::string& word = t.words[0];
    std::size_t args = t.words.size() - 1;
    ScriptCommand c;
    c.line = number;
    // Checks the number of arguments, the command word not counted, and reports the usage when it
    // is out of range.
    auto needs = [&](std::size_t min, std::size_t max, const char* usage) {
      if (args >= min && args <= max) return true;
      fail(number, std::string("expected '") + usage + "'");
      return false;
    };
    // Reads `count` words starting at index `from` into the targets in order. needs() must have
    // passed first, or the index could run past the words. The first bad word ends the check,
    // which keeps it to one error per line.
    auto coords = [&](std::size_t from, std::size_t count, float* out[]) {
      for (std::size_t k = 0; k < count; ++k) {
        auto v = Number(t.words[from + k]);
        if (!v || std::abs(*v) > 1e6) {
          fail(number, "'" + t.words[from + k] + "' is not a coordinate");
          return false;
        }
        *out[k] = static_cast<float>(*v);
      }
      return true;
    };
    auto seconds = [&](const std::string& s, double* out) {
      auto v = Number(s);
      // Both limits are allowed: 0 and 3600 pass.
      if (!v || *v < 0 || *v > kMaxSeconds) {
        fail(number, "'" + s + "' is not a number of seconds between 0 and " +
                         std::to_string(static_cast<int>(kMaxSeconds)));
        return false;
      }
      *out = *v;
      return true;
    };

    if (word == "click") {
      if (!needs(1, 1, "click PATH")) continue;
      c.kind = ScriptCommand::Kind::Click;
      c.path = t.words[1];
    } else if (word == "tap") {
      if (!needs(2, 2, "tap X Y")) continue;
      c.kind = ScriptCommand::Kind::Tap;
      float* out[] = {&c.x1, &c.y1};
      if (!coords(1, 2, out)) continue;
    } else if (word == "drag") {
      if (!needs(4, 5, "drag X1 Y1 X2 Y2 [SECONDS]")) continue;
      c.kind = ScriptCommand::Kind::Drag;
      float* out[] = {&c.x1, &c.y1, &c.x2, &c.y2};
      if (!coords(1, 4, out)) continue;
      // The duration when the fifth argument is left out; seconds() overwrites it otherwise.
      c.seconds = 0.3;
      if (args == 5 && !seconds(t.words[5], &c.seconds)) continue;
    } else if (word == "key") {
      if (!needs(1, 1, "key NAME")) continue;
      // Looked up while parsing, so that a misspelled name is reported before any command runs.
      if (Input::KeyFromName(t.words[1]) == Key::Unknown) {
        fail(number, "unknown key '" + t.words[1] + "'");
        continue;
      }
      c.kind = ScriptCommand::Kind::Key;
      c.value = t.words[1];
    } else if (word == "type") {
      // Only a missing text is refused, as the text may have any number of words; `type ""` is
      // accepted and types an empty text.
      if (args == 0) {
        fail(number, "expected 'type TEXT'");
        continue;
      }
      c.kind = ScriptCommand::Kind::Type;
      c.value = Rest(line, t);
    } else if (word == "wait") {
      if (!needs(1, 1, "wait SECONDS")) continue;
      c.kind = ScriptCommand::Kind::Wait;
      if (!seconds(t.words[1], &c.seconds)) continue;
    } else if (word == "settle") {
      if (!needs(1, 1, "settle SECONDS")) continue;
      c.kind = ScriptCommand::Kind::Settle;
      if (!seconds(t.words[1], &c.seconds)) continue;
    } else if (word == "screenshot") {
      if (!needs(1, 1, "screenshot FILE")) continue;
      const std::string& file = t.words[1];
      // Relative to the screenshot folder, and never outside it.
      bool bad = file.empty() || file.front() == '/' || file.find('\\') != std::string::npos;
      std::stringstream segments(file);
      // Goes through the segments between slashes: "shots/a.png" passes, while "a//b" and "a/../b"
      // are refused for their empty and '..' segments.
      for (std::string part; !bad && std::getline(segments, part, '/');)
        bad = part.empty() || part == "." || part == "..";
      if (bad) {
        fail(number, "screenshot file '" + file + "' must be a relative path without '.' or '..' segments");
        continue;
      }
      c.kind = ScriptCommand::Kind::Screenshot;
      c.value = file;
    } else if (word == "expect") {
      if (args < 2) {
        fail(number, "expected 'expect PATH PROPERTY VALUE'");
        continue;
      }
      c.kind = ScriptCommand::Kind::Expect;
      c.path = t.words[1];
      c.property = t.words[2];
      // Each name needs its branch in ScriptRunner::ReadProperty, and the message below repeats
      // the list.
      static const char* kProperties[] = {"text",  "active", "visible", "interactable", "isOn",
                                          "alpha", "color",  "value",   "exists",       "center"};
      bool known = false;
      for (const char* p : kProperties) known = known || c.property == p;
      if (!known) {
        fail(number, "unknown property '" + c.property +
                         "' (text, active, visible, interactable, isOn, alpha, color, value, exists, center)");
        continue;
      }
      // The value is the rest of the line, so that texts keep their spaces; quotes allow "" and edges.
      std::string_view rest = line.substr(t.ends[2]);
      while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
      while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
      // One quoted word loses its quotes, which is how an empty text or one with spaces at its
      // ends is expected. With more words the quotes belong to the value.
      if (args == 3 && rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') {
        c.value = t.words[3];
      } else if (args >= 3) {
        c.value = std::string(rest);
      } else {
        fail(number, "expected a value after 'expect " + c.path + " " + c.property + "'");
        continue;
      }
    } else {
      // A long word is cut to 40 characters to keep the message readable.
      fail(number, "unknown command '" + (word.size() > 40 ? word.substr(0, 40) + "..." : word) + "'");
      continue;
    }
    script.commands_.push_back(std::move(c));
  }
  return script;
}

Script Script::Load(const std::string& path) {
  Script script;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    script.errors_.push_back(path + ": cannot read the script");
    return script;
  }
  std::string text;
  char buffer[8192];
  // The last read usually comes up short and fails the stream, yet has bytes in the buffer;
  // gcount() keeps them. The read after it gets none and ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Checked after each block, so a huge file is given up at most one buffer past the limit
    // instead of being read whole.
    if (text.size() > kMaxScriptBytes) {
      script.errors_.push_back(path + ": script is larger than " + std::to_string(kMaxScriptBytes) +
                               " bytes");
      return script;
    }
  }
  return Parse(text, path);
}

}  // namespace engine
