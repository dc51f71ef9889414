#include "engine/text/case_mapping.h"

#include <locale.h>
#include <wctype.h>

#include <cstdint>

#include "engine/text/utf8.h"

namespace engine::case_mapping {

namespace {

using Utf8::Append;
using Utf8::Next;

// The C.UTF-8 locale's character classes, made once (newlocale: no process-wide setlocale). Null when
// the C library lacks it: only ASCII letters are mapped then.
locale_t Utf8Locale() {
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

char32_t SimpleLower(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
  const locale_t locale = Utf8Locale();
  return locale ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale)) : c;
}

char32_t SimpleUpper(char32_t c) {
  if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
  const locale_t locale = Utf8Locale();
  return locale ? static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), locale)) : c;
}

bool IsCased(char32_t c) { return SimpleLower(c) != c || SimpleUpper(c) != c; }

// Case-ignorable characters (Unicode's Case_Ignorable, in the scripts cased letters come in): combining
// marks, and the apostrophes, periods and colons that may stand inside a word.
bool IsIgnorable(char32_t c) {
  if ((c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) || (c >= 0x1AB0 && c <= 0x1AFF) ||
      (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F)) {
    return true;
  }
  switch (c) {
    case '\'': case '.': case ':': case '^': case '`': case 0x00A8: case 0x00AD: case 0x00AF: case 0x00B4:
    case 0x00B7: case 0x00B8: case 0x0387: case 0x2018: case 0x2019: case 0x2024: case 0x2027:
      return true;
    default:
      return false;
  }
}

bool IsTurkic(std::string_view language) {
  const std::string_view code = language.substr(0, language.find_first_of("-_"));
  if (code.size() != 2) return false;
  const char a = static_cast<char>(code[0] | 0x20), b = static_cast<char>(code[1] | 0x20);
  return (a == 't' && b == 'r') || (a == 'a' && b == 'z');
}

bool IsGreek(std::string_view language) {
  const std::string_view code = language.substr(0, language.find_first_of("-_"));
  return code.size() == 2 && (code[0] | 0x20) == 'e' && (code[1] | 0x20) == 'l';
}

// Greek capitals drop the tonos (a lone eta keeps it: it may be the word "ή"), as ICU writes them.
bool AppendGreekUpper(std::string& out, char32_t c) {
  char32_t base = 0;
  switch (c) {
    case 0x0386: case 0x03AC: base = 0x0391; break;
    case 0x0388: case 0x03AD: base = 0x0395; break;
    case 0x0389: case 0x03AE: Append(out, 0x0397); Append(out, 0x0301); return true;
    case 0x038A: case 0x03AF: base = 0x0399; break;
    case 0x038C: case 0x03CC: base = 0x039F; break;
    case 0x038E: case 0x03CD: base = 0x03A5; break;
    case 0x038F: case 0x03CE: base = 0x03A9; break;
    case 0x0390: base = 0x03AA; break;
    case 0x03B0: base = 0x03AB; break;
    case 0x03D3: base = 0x03D2; break;
    case 0x03D4: Append(out, 0x03D2); Append(out, 0x0308); return true;
    default: return false;
  }
  Append(out, base);
  return true;
}

// The upper case of c, one to three code points (SpecialCasing's unconditional ones).
void AppendUpper(std::string& out, char32_t c, bool turkic) {
  switch (c) {
    case U'i':
      Append(out, turkic ? U'\u0130' : U'I');
      return;
    case U'\u00DF': out += "SS"; return;
    case U'\u0149': Append(out, 0x02BC); out += 'N'; return;
    case U'\u01F0': out += 'J'; Append(out, 0x030C); return;
    case U'\u0390': Append(out, 0x0399); Append(out, 0x0308); Append(out, 0x0301); return;
    case U'\u03B0': Append(out, 0x03A5); Append(out, 0x0308); Append(out, 0x0301); return;
    case U'\u0587': Append(out, 0x0535); Append(out, 0x0552); return;
    case U'\u1E96': out += 'H'; Append(out, 0x0331); return;
    case U'\u1E97': out += 'T'; Append(out, 0x0308); return;
    case U'\u1E98': out += 'W'; Append(out, 0x030A); return;
    case U'\u1E99': out += 'Y'; Append(out, 0x030A); return;
    case U'\u1E9A': out += 'A'; Append(out, 0x02BE); return;
    case U'\uFB00': out += "FF"; return;
    case U'\uFB01': out += "FI"; return;
    case U'\uFB02': out += "FL"; return;
    case U'\uFB03': out += "FFI"; return;
    case U'\uFB04': out += "FFL"; return;
    case U'\uFB05':
    case U'\uFB06': out += "ST"; return;
    default: Append(out, SimpleUpper(c)); return;
  }
}

}  // namespace

std::string ToLower(std::string_view text, std::string_view language) {
  const bool turkic = IsTurkic(language);
  std::string out;
  out.reserve(text.size());
  std::u32string chars;
  for (size_t i = 0; i < text.size();) chars.push_back(Next(text, i));
  for (size_t k = 0; k < chars.size(); ++k) {
    const char32_t c = chars[k];
    if (c == U'I' && turkic) {
      // "I" with a combining dot above is the dotted i; a bare one the dotless ı.
      if (k + 1 < chars.size() && chars[k + 1] == 0x0307) {
        out += 'i';
        ++k;
      } else {
        Append(out, 0x0131);
      }
    } else if (c == 0x0130) {
      out += 'i';
      if (!turkic) Append(out, 0x0307);
    } else if (c == 0x03A3) {
      // Final sigma: after a cased letter and not before one (case-ignorable marks skipped).
      size_t before = k, after = k + 1;
      while (before > 0 && IsIgnorable(chars[before - 1])) --before;
      while (after < chars.size() && IsIgnorable(chars[after])) ++after;
      const bool final = before > 0 && IsCased(chars[before - 1]) && !(after < chars.size() && IsCased(chars[after]));
      Append(out, final ? 0x03C2 : 0x03C3);
    } else {
      Append(out, SimpleLower(c));
    }
  }
  return out;
}

std::string UpperFirst(std::string_view text, std::string_view language) {
  if (text.empty()) return std::string(text);
  size_t end = 0;
  bool malformed = false;
  const char32_t first = Next(text, end, &malformed);
  if (malformed) return std::string(text);
  std::string out;
  out.reserve(text.size() + 2);
  if (!IsGreek(language) || !AppendGreekUpper(out, first)) AppendUpper(out, first, IsTurkic(language));
  out.append(text.substr(end));
  return out;
}

}  // namespace engine::case_mapping
