// Translate: the text of a localized phrase in the current interface language, with the fallbacks every
// screen that builds texts in code relies on.
#pragma once

#include <string>

namespace engine {
class LocalizationPhrase;
}

namespace Marvolt::Common {

class Localization {
 public:
  // The phrase's entry for the current language. Otherwise logs an error and returns the "English"
  // entry, else the first entry, else "Unknown" for a phrase without entries (or no phrase). Never
  // throws. Main thread.
  static std::string Translate(const engine::LocalizationPhrase& phrase);
  static std::string Translate(const engine::LocalizationPhrase* phrase);
  // The package's phrase of that name; a name the package lacks translates as a phrase without entries.
  static std::string Translate(const std::string& phraseName);
  // text in lower case by the rules of the current language's formatting culture.
  static std::string Lower(const std::string& text);
};

}  // namespace Marvolt::Common
