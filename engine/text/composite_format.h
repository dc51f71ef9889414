// The {0}-style composite formatter of .NET's string.Format, for the system's own texts and the
// translated phrases: "{0}", "{1,5}", "{0,-5}", "{0:N0}", "{0:00.00}", "{0:yyyyMMdd}", "{0:MMM-yyyy}",
// "{0:hh\:mm\:ss}", "{{" and "}}". Arguments are integers, floating-point numbers, bools, text,
// DateTime and TimeSpan, formatted as .NET formats them (see number_format.h, date_time.h, time_span.h).
// Phrases are outside input: a malformed format throws FormatException with a message and never reads
// out of bounds. Safe to call from any thread.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/text/culture.h"
#include "engine/text/date_time.h"
#include "engine/text/number_format.h"
#include "engine/text/time_span.h"

namespace engine {

// One argument of Format. Holds text by reference: build it inside the Format call (as the
// initializer list does), never keep it.
class FormatArg {
 public:
  enum class Type { Int64, UInt64, Double, Float, Bool, Char, String, DateTime, TimeSpan };

  template <typename T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
           !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t> &&
           !std::is_same_v<T, wchar_t>) FormatArg(T value)
  noexcept {  // NOLINT(google-explicit-constructor)
    if constexpr (std::is_signed_v<T>) {
      type_ = Type::Int64;
      int_ = static_cast<int64_t>(value);
    } else {
      type_ = Type::UInt64;
      uint_ = static_cast<uint64_t>(value);
    }
  }
  FormatArg(double value) noexcept : type_(Type::Double), double_(value) {}                  // NOLINT
  FormatArg(float value) noexcept : type_(Type::Float), float_(value) {}                     // NOLINT
  FormatArg(bool value) noexcept : type_(Type::Bool), bool_(value) {}                        // NOLINT
  FormatArg(char value) noexcept : type_(Type::Char), char_(value) {}                        // NOLINT
  FormatArg(const char* value) noexcept : type_(Type::String), text_(value ? value : "") {}  // NOLINT
  FormatArg(std::string_view value) noexcept : type_(Type::String), text_(value) {}          // NOLINT
  FormatArg(const std::string& value) noexcept : type_(Type::String), text_(value) {}        // NOLINT
  FormatArg(DateTime value) noexcept : type_(Type::DateTime), date_(value) {}                // NOLINT
  FormatArg(TimeSpan value) noexcept : type_(Type::TimeSpan), span_(value) {}                // NOLINT

  Type type() const noexcept { return type_; }

  // Appends the argument written with `format` ("" = its default form) in `culture`.
  // Bools and text ignore the format, as in .NET. Throws FormatException for a bad format.
  void AppendTo(std::string& out, std::string_view format, const Culture& culture) const;

 private:
  Type type_;
  union {
    int64_t int_;
    uint64_t uint_;
    double double_;
    float float_;
    bool bool_;
    char char_;
  };
  std::string_view text_;
  DateTime date_;
  TimeSpan span_;
};

// Replaces each {index[,alignment][:format]} item of `format` with the formatted argument, in `culture`.
// Throws FormatException for an unmatched brace, a missing or too large index, a bad alignment or an
// argument format that the argument's type rejects.
std::string Format(const Culture& culture, std::string_view format, std::span<const FormatArg> args);
std::string Format(const Culture& culture, std::string_view format, std::initializer_list<FormatArg> args);
// The same in the invariant culture.
std::string Format(std::string_view format, std::initializer_list<FormatArg> args);
// Appends instead of returning.
void AppendFormat(std::string& out, const Culture& culture, std::string_view format,
                  std::span<const FormatArg> args);

// Variadic spellings: Format("{0} of {1}", done, total).
template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
  return Format(Culture::Invariant(), format, {FormatArg(args)...});
}
template <typename... Args>
std::string Format(const Culture& culture, std::string_view format, const Args&... args) {
  return Format(culture, format, {FormatArg(args)...});
}

}  // namespace engine
