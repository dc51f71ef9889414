// Command-line parsing with clear errors for bad input.
#include "app/app_options.h"

#include <charconv>

namespace app {
namespace {

// Splits at the first 'x', so "1080x1920" gives 1080 and 1920, while "100x200x300" fails because
// the second part is not all digits. The outputs may already be written when it returns false, so
// the caller must drop them on failure.
bool ParseSize(const std::string& text, int* w, int* h) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  auto parse = [](std::string_view s, int* out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    // The end check refuses trailing characters such as "800px", which from_chars alone would
    // accept as 800.
    return ec == std::errc() && end == s.data() + s.size() && *out >= 64 && *out <= 8192;
  };
  return parse(std::string_view(text).substr(0, x), w) && parse(std::string_view(text).substr(x + 1), h);
}

}  // namespace

std::string AppUsage() {
  return "usage: sudoku-zorva [--headless] [--size WxH] [--script FILE] [--screenshot-dir DIR]\n"
         "                    [--data-dir DIR] [--assets DIR] [--scene NAME] [--launch-url URL]\n"
         "                    [--offline] [--seconds S] [--set key=value] [--frame-log FILE]\n"
         "A sudoku-zorva: address as the only argument is taken as the launch address.\n";
}

// Walks the arguments once from left to right. Any bad one ends parsing with error set, so a
// half-filled options never gets out. A single-value option given twice keeps its last value.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string* error) {
  AppOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument as the option's value. An empty one counts as missing.
    auto value = [&](std::string* out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        *error = "missing value after " + arg;
        return false;
      }
      *out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--offline") {
      options.offline = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--size") {
      if (!value(&text)) return std::nullopt;
      if (!ParseSize(text, &options.width, &options.height)) {
        *error = "bad --size '" + text + "': expected WIDTHxHEIGHT, each 64 to 8192";
        return std::nullopt;
      }
      options.sizeGiven = true;
    } else if (arg == "--script") {
      if (!value(&options.script)) return std::nullopt;
    } else if (arg == "--screenshot-dir") {
      if (!value(&options.screenshotDir)) return std::nullopt;
    } else if (arg == "--data-dir") {
      if (!value(&options.dataDir)) return std::nullopt;
    } else if (arg == "--assets") {
      if (!value(&options.assetsDir)) return std::nullopt;
    } else if (arg == "--scene") {
      if (!value(&options.scene)) return std::nullopt;
    } else if (arg == "--frame-log") {
      if (!value(&options.frameLog)) return std::nullopt;
    } else if (arg == "--launch-url") {
      if (!value(&options.launchUrl)) return std::nullopt;
    } else if (arg == "--set") {
      if (!value(&text)) return std::nullopt;
      // Only the first '=' separates, so "a=b=c" gives key "a" and value "b=c". "a=" gives an
      // empty value and "=b" is refused for its empty key.
      auto eq = text.find('=');
      if (eq == std::string::npos || eq == 0) {
        *error = "bad --set '" + text + "': expected key=value";
        return std::nullopt;
      }
      // Pairs are kept in command-line order, repeated keys included.
      options.settings.emplace_back(text.substr(0, eq), text.substr(eq + 1));
    } else if (arg == "--seconds") {
      if (!value(&text)) return std::nullopt;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), options.seconds);
      // Both 0 and 3600 are accepted; "1.5s" is refused because parsing stops before the end of
      // the text.
      if (ec != std::errc() || end != text.data() + text.size() || options.seconds < 0 || options.seconds > 3600) {
        *error = "bad --seconds '" + text + "'";
        return std::nullopt;
      }
    } else if (arg.rfind("sudoku-zorva:", 0) == 0) {
      // The whole argument is kept, scheme included. The prefix test looks only at position 0.
      options.launchUrl = arg;  // handed over by the desktop
    } else {
      *error = "unknown argument '" + arg + "'";
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace app
