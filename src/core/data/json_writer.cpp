// Compact JSON output with Json.NET's text forms.
#include "core/data/json_writer.h"

#include <charconv>

#include "engine/text/utf8.h"

namespace Marvolt::Core::Data {

namespace {

constexpr char kHex[] = "0123456789abcdef";

}  // namespace

// The zone is kept by reference and must outlive the writer. reserve only sets the first
// allocation; longer output still grows.
JsonWriter::JsonWriter(const engine::TimeZone& zone, std::size_t reserve) : zone_(zone) {
  out_.reserve(reserve);
}

// One flag serves all nesting levels: opening a container clears it, and closing one sets it,
// because the closed container is itself a finished value of its parent. For [1,2] the 1 gets no
// comma and the 2 does. Calls are not checked for balance or for a missing key.
void JsonWriter::BeforeValue() {
  if (needComma_) out_ += ',';
  needComma_ = true;
}

void JsonWriter::BeginObject() {
  BeforeValue();
  out_ += '{';
  needComma_ = false;
}

void JsonWriter::EndObject() {
  out_ += '}';
  needComma_ = true;
}

void JsonWriter::BeginArray() {
  BeforeValue();
  out_ += '[';
  needComma_ = false;
}

void JsonWriter::EndArray() {
  out_ += ']';
  needComma_ = true;
}

void JsonWriter::Key(std::string_view name) {
  if (needComma_) out_ += ',';
  // Member names are nearly always plain ASCII: copy them in one step.
  bool plain = true;
  // Bytes from 0x80 up are negative where char is signed and fail the first test; where char is
  // unsigned the last test catches them.
  for (char c : name) plain &= c >= 0x20 && c != '"' && c != '\\' && static_cast<unsigned char>(c) < 0x80;
  if (plain) {
    out_ += '"';
    out_.append(name);
    out_.append("\":", 2);
  } else {
    AppendEscaped(name);
    out_ += ':';
  }
  // The comma of this member was written before its name, so the value after the colon must not
  // add another.
  needComma_ = false;
}

void JsonWriter::Null() {
  BeforeValue();
  out_ += "null";
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  if (value) {
    out_.append("true", 4);
  } else {
    out_.append("false", 5);
  }
}

void JsonWriter::Int(int64_t value) {
  BeforeValue();
  // The longest int64 text, that of the minimum, has 20 characters, so to_chars cannot run out of
  // room. It writes no terminating zero; the end comes from result.ptr.
  char buf[24];
  auto result = std::to_chars(buf, buf + sizeof buf, value);
  out_.append(buf, result.ptr);
}

void JsonWriter::String(std::string_view value) {
  BeforeValue();
  AppendEscaped(value);
}

void JsonWriter::OptionalString(const std::optional<std::string>& value) {
  if (value) {
    String(*value);
  } else {
    Null();
  }
}

void JsonWriter::TimeSpan(engine::TimeSpan value) {
  BeforeValue();
  out_ += '"';
  value.AppendTo(out_);
  out_ += '"';
}

// The text is not checked or escaped: it must be exactly one complete value, since an empty text
// would leave a key or comma with nothing after it.
void JsonWriter::RawValue(std::string_view json) {
  BeforeValue();
  out_.append(json);
}

void JsonWriter::DateTime(engine::DateTime value) {
  BeforeValue();
  out_ += '"';
  value.AppendIsoString(out_, zone_);
  out_ += '"';
}

void JsonWriter::OptionalDateTime(const std::optional<engine::DateTime>& value) {
  if (value) {
    DateTime(*value);
  } else {
    Null();
  }
}

// Json.NET escapes the quote, the backslash, every control character (the usual ones by letter, the
// rest as \u00xx) and the three line breaks U+0085, U+2028, U+2029; everything else stays as it is.
void JsonWriter::AppendEscaped(std::string_view text) {
  out_ += '"';
  // Bytes that need no change are copied in runs. For a"b the quote flushes a, writes its escape
  // and moves run to 2; the last flush copies b.
  std::size_t run = 0;  // start of the bytes not yet copied
  auto flush = [&](std::size_t end) { out_.append(text.data() + run, end - run); };
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
      ++i;
      continue;
    }
    if (c < 0x80) {
      flush(i);
      switch (c) {
        case '"':
          out_ += "\\\"";
          break;
        case '\\':
          out_ += "\\\\";
          break;
        case '\b':
          out_ += "\\b";
          break;
        case '\f':
          out_ += "\\f";
          break;
        case '\n':
          out_ += "\\n";
          break;
        case '\r':
          out_ += "\\r";
          break;
        case '\t':
          out_ += "\\t";
          break;
        default:
          out_ += "\\u00";
          out_ += kHex[c >> 4];
          out_ += kHex[c & 0xF];
      }
      run = ++i;
      continue;
    }
    std::size_t length = engine::Utf8::SequenceLength(text, i);
    // Only one byte is replaced before decoding resumes at the next, so a three-byte sequence cut
    // after two bytes gives two U+FFFD.
    if (length == 0) {
      flush(i);
      out_ += "\xEF\xBF\xBD";
      run = ++i;
      continue;
    }
    const char* escape = nullptr;
    // In UTF-8, U+0085 is C2 85, and U+2028 and U+2029 are E2 80 A8 and E2 80 A9. The length test
    // comes first, so the bytes after i are known to exist.
    if (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) == 0x85) {
      escape = "\\u0085";
    } else if (length == 3 && c == 0xE2 && static_cast<unsigned char>(text[i + 1]) == 0x80) {
      unsigned char last = static_cast<unsigned char>(text[i + 2]);
      if (last == 0xA8) escape = "\\u2028";
      if (last == 0xA9) escape = "\\u2029";
    }
    if (escape) {
      flush(i);
      out_ += escape;
      run = i + length;
    }
    // A sequence without an escape stays in the current run and is copied by a later flush.
    i += length;
  }
  flush(text.size());
  out_ += '"';
}

}  // namespace Marvolt::Core::Data
