// The composite formatter: parses format items as .NET 7+ does (no braces inside an item's format).
#include "engine/text/composite_format.h"

#include "engine/core/exception.h"
#include "engine/text/text_detail.h"
#include "engine/text/utf8.h"

namespace engine {

using text_detail::IsDigit;

// Expands format strings such as "{0,5:X}" by walking them once from left to right: plain text is
// copied in runs, doubled braces become single ones, and each item is parsed into index, width and
// format. The item's argument then appends its own text here, by its stored type, straight to the
// shared output, and padding is added afterwards around what it wrote. The Format overloads
// collect the result in a new string. A malformed item throws FormatException.
void FormatArg::AppendTo(std::string& out, std::string_view format, const Culture& culture) const {
  switch (type_) {
    case Type::Int64:
      return AppendInt64(out, int_, format, culture);
    case Type::UInt64:
      return AppendUInt64(out, uint_, format, culture);
    case Type::Double:
      return AppendDouble(out, double_, format, culture);
    case Type::Float:
      return AppendFloat(out, float_, format, culture);
    // Bool, Char and String ignore the item's format and the culture, so {0:X} with true still
    // gives True.
    case Type::Bool:
      out += bool_ ? "True" : "False";
      return;
    case Type::Char:
      out.push_back(char_);
      return;
    case Type::String:
      out += text_;
      return;
    case Type::DateTime:
      return date_.AppendTo(out, format, culture, nullptr);
    case Type::TimeSpan:
      return span_.AppendTo(out, format);
  }
}

namespace {

constexpr size_t kMaxIndexOrWidth = 1'000'000;  // .NET's limits

[[noreturn]] void ThrowBadFormat(std::string_view format, size_t pos, const char* why) {
  throw FormatException("Format: invalid format string " + text_detail::QuoteForMessage(format) +
                        " at position " + std::to_string(pos) + ": " + why);
}

}  // namespace

// Appends to what out already holds. When an item fails, the text written before it stays in out.
void AppendFormat(std::string& out, const Culture& culture, std::string_view format,
                  std::span<const FormatArg> args) {
  const size_t n = format.size();
  size_t i = 0;
  while (i < n) {
    const char ch = format[i];
    if (ch == '}') {
      if (i + 1 < n && format[i + 1] == '}') {
        out.push_back('}');
        i += 2;
        continue;
      }
      ThrowBadFormat(format, i, "unmatched '}' (write '}}' for a brace)");
    }
    if (ch != '{') {
      size_t j = format.find_first_of("{}", i);
      if (j == std::string_view::npos) j = n;
      out.append(format.substr(i, j - i));
      i = j;
      continue;
    }
    if (i + 1 < n && format[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    // item_start keeps the opening brace's position, so errors in an item point to where it
    // begins.
    const size_t item_start = i++;
    if (i >= n || !IsDigit(format[i]))
      ThrowBadFormat(format, item_start, "'{' must be followed by an argument index");
    size_t index = 0;
    while (i < n && IsDigit(format[i])) {
      index = index * 10 + static_cast<size_t>(format[i++] - '0');
      // Checked after each digit, so a long run of digits throws before index can overflow.
      if (index >= kMaxIndexOrWidth) ThrowBadFormat(format, item_start, "the argument index is too large");
    }
    while (i < n && format[i] == ' ') ++i;
    size_t width = 0;
    bool left = false;
    if (i < n && format[i] == ',') {
      ++i;
      while (i < n && format[i] == ' ') ++i;
      if (i < n && format[i] == '-') {
        left = true;
        ++i;
      }
      if (i >= n || !IsDigit(format[i]))
        ThrowBadFormat(format, item_start, "',' must be followed by an alignment");
      while (i < n && IsDigit(format[i])) {
        width = width * 10 + static_cast<size_t>(format[i++] - '0');
        if (width >= kMaxIndexOrWidth) ThrowBadFormat(format, item_start, "the alignment is too large");
      }
      while (i < n && format[i] == ' ') ++i;
    }
    std::string_view item_format;
    if (i < n && format[i] == ':') {
      const size_t start = ++i;
      // The first '}' ends the item even when another follows: "{0:}}}" is an item with an empty
      // format, then "}}" for a brace.
      while (i < n && format[i] != '}') {
        if (format[i] == '{') ThrowBadFormat(format, item_start, "'{' inside a format item");
        ++i;
      }
      item_format = format.substr(start, i - start);
    }
    if (i >= n || format[i] != '}')
      ThrowBadFormat(format, item_start, "the format item is not closed with '}'");
    ++i;
    // Checked after the whole item is parsed, so a syntax error in it is reported first.
    if (index >= args.size()) {
      ThrowBadFormat(format, item_start,
                     ("argument index " + std::to_string(index) + " but only " + std::to_string(args.size()) +
                      " argument(s)")
                         .c_str());
    }
    const size_t value_start = out.size();
    args[index].AppendTo(out, item_format, culture);
    if (width > 0) {
      // The width counts code points, not bytes. "{0,5}" with "né" has length 2 though it takes 3
      // bytes, so 3 spaces go in before it at value_start; a value longer than the width is kept
      // whole.
      const size_t length = Utf8::CodePointCount(std::string_view(out).substr(value_start));
      if (length < width) {
        if (left) {
          out.append(width - length, ' ');
        } else {
          out.insert(value_start, width - length, ' ');
        }
      }
    }
  }
}

std::string Format(const Culture& culture, std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  AppendFormat(out, culture, format, args);
  return out;
}

std::string Format(const Culture& culture, std::string_view format, std::initializer_list<FormatArg> args) {
  // The span only views the list's array, which outlives this call, so the arguments are not
  // copied.
  return Format(culture, format, std::span<const FormatArg>(args.begin(), args.size()));
}

std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
  return Format(Culture::Invariant(), format, args);
}

}  // namespace engine
