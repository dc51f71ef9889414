// Translate with its fallbacks and their error logs.
#include "common/localization.h"

#include <optional>

#include "engine/core/debug.h"
#include "engine/services/localization_package.h"
#include "engine/text/culture.h"
#include "engine/services/localization_phrase.h"

namespace Marvolt::Common {
namespace {

constexpr const char* c_unknown = "Unknown";

std::string TranslateIn(const std::string& language, const engine::LocalizationPhrase& phrase) {
  if (const auto* entry = phrase.FindEntry(language)) return entry->text;
  // The number of entries tells a phrase that lacks just this language from one with no texts at
  // all: a phrase "Play" with two entries and no Turkish one gives "Can't translate to Turkish
  // phrase Play(2)", followed by the text used instead.
  std::string message = "Can't translate to " + language + " phrase " + phrase.Name() + "(" +
                        std::to_string(phrase.Entries().size()) + ")";
  if (phrase.Entries().empty()) {
    engine::Debug::LogError(message + " No languages defined");
    return c_unknown;
  }
  const auto* fallback = phrase.FindEntry(engine::LocalizationPackage::c_fallbackLanguage);
  // The return above guarantees at least one entry, so front() is valid here.
  if (!fallback) fallback = &phrase.Entries().front();
  engine::Debug::LogError(message + " '" + fallback->text + "'");
  return fallback->text;
}

}  // namespace

std::string Localization::Translate(const engine::LocalizationPhrase& phrase) {
  try {
    return TranslateIn(engine::LocalizationPackage::Instance().CurrentLanguage(), phrase);
  } catch (const std::exception& error) {
    engine::Debug::LogException(error);
    return c_unknown;
  }
}

std::string Localization::Translate(const engine::LocalizationPhrase* phrase) {
  // The overload taking a reference does the lookup and holds the try block, so this one only has
  // to deal with null.
  if (phrase) return Translate(*phrase);
  engine::Debug::LogError("Can't translate a phrase that is not set");
  return c_unknown;
}

std::string Localization::Translate(const std::string& phraseName) {
  try {
    auto& package = engine::LocalizationPackage::Instance();
    if (const auto* phrase = package.FindPhrase(phraseName)) return Translate(*phrase);
    // The temporary phrase lives until the call returns, and the result is a string of its own, so
    // nothing refers to the phrase afterwards. The error log still carries the requested name.
    return Translate(engine::LocalizationPhrase(phraseName));
  } catch (const std::exception& error) {
    engine::Debug::LogException(error);
    return c_unknown;
  }
}

std::string Localization::Lower(const std::string& text) {
  try {
    const auto& cultures = engine::LocalizationPackage::Instance().CurrentCultures();
    // Only the first culture of the list counts; an empty list or a name that gives no culture
    // falls back to the invariant rules.
    const auto culture = cultures.empty() ? std::nullopt : engine::Culture::TryFromName(cultures.front());
    return (culture ? *culture : engine::Culture::Invariant()).ToLower(text);
  } catch (const std::exception& error) {
    engine::Debug::LogException(error);
    // On failure the caller gets its text back in its original case, not "Unknown".
    return text;
  }
}

}  // namespace Marvolt::Common
