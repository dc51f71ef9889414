// The localization package: built-in languages, phrase files read on demand, the stored current language.
#include "engine/services/localization_package.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/debug.h"
#include "engine/core/exception.h"
#include "engine/core/runtime.h"
#include "engine/platform/application.h"
#include "engine/platform/file_system.h"
#include "engine/platform/json_depth.h"
#include "engine/platform/prefs.h"

namespace engine {
namespace {

// The formatting culture of each language comes first; the bare code last, so "de" alone matches too.
std::vector<LocalizationLanguage> BuiltInLanguages() {
  // Order matters twice over: LanguageForCulture takes the first row that matches, and
  // PhraseFileName takes a row's first code, so putting "pt-PT" ahead of "pt-BR" would make
  // Portuguese read pt-PT.json.
  return {
      {"English", "English", {"en-US", "en-GB", "en-AU", "en-CA", "en-IE", "en-NZ", "en-IN", "en"}},
      {"Russian", "Русский", {"ru-RU", "ru-BY", "ru-KZ", "ru-UA", "ru"}},
      {"Spanish", "Español", {"es-ES", "es-MX", "es-AR", "es-CO", "es-CL", "es-US", "es"}},
      {"Portuguese", "Português", {"pt-BR", "pt-PT", "pt"}},
      {"Turkish", "Türkçe", {"tr-TR", "tr"}},
      {"French", "Français", {"fr-FR", "fr-CA", "fr-BE", "fr-CH", "fr"}},
      {"German", "Deutsch", {"de-DE", "de-AT", "de-CH", "de"}},
      {"Vietnamese", "Tiếng Việt", {"vi-VN", "vi"}},
      {"Italian", "Italiano", {"it-IT", "it-CH", "it"}},
  };
}

// "de_DE" and "DE-de" compare equal to "de-de".
std::string NormalizeCulture(std::string_view code) {
  std::string out(code);
  for (char& c : out) c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Cuts at the first dash, "pt-br" to "pt"; without one find gives npos and the whole code stays.
// The result points into the argument's text, so that text must outlive it.
std::string_view LanguagePart(std::string_view normalized) {
  return normalized.substr(0, normalized.find('-'));
}

const std::vector<std::string>& NoCultures() {
  static const std::vector<std::string> none;
  return none;
}

}  // namespace

LocalizationPackage::LocalizationPackage() : languages_(BuiltInLanguages()) {}

LocalizationPackage& LocalizationPackage::Instance() {
  return Runtime::Require().Service<LocalizationPackage>();
}

// Exact, case-sensitive match. The pointer leads into languages_, so an AddLanguage that grows the
// vector can leave it dangling.
const LocalizationLanguage* LocalizationPackage::FindLanguage(std::string_view name) const {
  for (const auto& language : languages_) {
    if (language.name == name) return &language;
  }
  return nullptr;
}

void LocalizationPackage::AddLanguage(LocalizationLanguage language) {
  if (language.name.empty()) throw ArgumentException("A language needs a name");
  auto it = std::find_if(languages_.begin(), languages_.end(),
                         [&](const LocalizationLanguage& l) { return l.name == language.name; });
  if (it != languages_.end()) {
    *it = std::move(language);
  } else {
    languages_.push_back(std::move(language));
  }
  // The phrases were read for the old list, so both the loaded flag and a pending preload are
  // dropped. Destroying a std::async future waits for its thread, so this can block until that
  // read ends.
  phrasesLoaded_ = false;
  preloading_ = {};
}

// Two full passes, so an exact code in a later language beats a mere language match in an earlier
// one. "es_PE" becomes "es-pe", matches no code in the first pass, then its part "es" finds
// Spanish in the second.
const LocalizationLanguage* LocalizationPackage::LanguageForCulture(std::string_view culture) const {
  std::string code = NormalizeCulture(culture);
  if (code.empty()) return nullptr;
  for (const auto& language : languages_) {
    for (const auto& c : language.cultures) {
      if (NormalizeCulture(c) == code) return &language;
    }
  }
  std::string_view part = LanguagePart(code);
  for (const auto& language : languages_) {
    for (const auto& c : language.cultures) {
      if (LanguagePart(NormalizeCulture(c)) == part) return &language;
    }
  }
  return nullptr;
}

// Settled once and kept in current_. A language added by AddLanguage must be there before the
// first call: otherwise its stored name counts as unknown and the detected one overwrites it in
// the preferences.
const std::string& LocalizationPackage::CurrentLanguage() {
  if (current_) return *current_;
  std::string stored = Prefs::GetString(c_prefsKey);
  if (!stored.empty() && FindLanguage(stored)) {
    current_ = stored;
    return *current_;
  }
  if (!stored.empty()) {
    Debug::LogError("Stored interface language '" + stored + "' is unknown; detecting it again");
  }
  const std::string& locale = Application::systemLocale();
  const LocalizationLanguage* detected = LanguageForCulture(locale);
  current_ = detected ? detected->name : std::string(c_fallbackLanguage);
  Debug::Log("Interface language " + *current_ + " (system locale '" + locale + "')");
  Prefs::SetString(c_prefsKey, *current_);
  return *current_;
}

const std::vector<std::string>& LocalizationPackage::CurrentCultures() {
  const LocalizationLanguage* language = FindLanguage(CurrentLanguage());
  return language ? language->cultures : NoCultures();
}

std::string LocalizationPackage::FormattingCulture(const std::vector<std::string>& cultures) {
  for (const auto& code : cultures) {
    if (code.find('-') != std::string::npos) return code;
  }
  return {};
}

std::vector<std::string> LocalizationPackage::FormattingCultures() const {
  std::vector<std::string> codes;
  for (const auto& language : languages_) {
    if (std::string code = FormattingCulture(language.cultures); !code.empty()) codes.push_back(std::move(code));
  }
  return codes;
}

void LocalizationPackage::SetCurrentLanguage(const std::string& name) {
  if (!FindLanguage(name)) throw ArgumentException("Unknown interface language '" + name + "'");
  // Compared before current_ is overwritten. The call may itself detect and store a language first
  // when none was settled yet.
  bool changed = CurrentLanguage() != name;
  current_ = name;
  Prefs::SetString(c_prefsKey, name);
  // Raised last, so handlers that ask for CurrentLanguage or the stored preference get the new
  // name.
  if (changed) OnLocalizationChanged.Invoke();
}

const std::map<std::string, LocalizationPhrase, std::less<>>& LocalizationPackage::Phrases() {
  if (!phrasesLoaded_) LoadPhrases();
  return phrases_;
}

// The map's std::less<> comparator lets a string_view be looked up without building a string. The
// pointer holds until LoadPhrases replaces the map.
const LocalizationPhrase* LocalizationPackage::FindPhrase(std::string_view name) {
  const auto& phrases = Phrases();
  auto it = phrases.find(name);
  return it == phrases.end() ? nullptr : &it->second;
}

std::optional<std::string> LocalizationPackage::FindTranslation(std::string_view phrase,
                                                                std::string_view language) {
  const LocalizationPhrase* found = FindPhrase(phrase);
  const LocalizationPhrase::Entry* entry = found ? found->FindEntry(language) : nullptr;
  if (!entry) return std::nullopt;
  return entry->text;
}

std::string LocalizationPackage::PhrasesFolder() { return Application::assetsPath() + "/phrases"; }

std::string LocalizationPackage::PhraseFileName(const LocalizationLanguage& language) {
  return (language.cultures.empty() ? language.name : language.cultures.front()) + ".json";
}

void LocalizationPackage::PreloadPhrases() {
  // valid() stays true from the start of a preload until LoadPhrases takes the result or a reload
  // drops it, so repeated calls start one thread.
  if (phrasesLoaded_ || preloading_.valid()) return;
  // std::async copies the language list and the folder for the thread, which therefore does not
  // read languages_ while the main thread may change it.
  preloading_ = std::async(std::launch::async, &LocalizationPackage::ReadPhrases, languages_, PhrasesFolder());
}

void LocalizationPackage::LoadPhrases() {
  phrasesLoaded_ = true;
  // get() waits if needed and leaves the future invalid, so a later reload reads the files afresh.
  PhraseFiles read = preloading_.valid() ? preloading_.get() : ReadPhrases(languages_, PhrasesFolder());
  phrases_ = std::move(read.phrases);
  // Errors are collected while reading, which may happen on the preload thread, and logged here on
  // the caller's.
  for (const auto& error : read.errors) Debug::LogError(error);
}

LocalizationPackage::PhraseFiles LocalizationPackage::ReadPhrases(std::vector<LocalizationLanguage> languages,
                                                                  std::string folder) {
  PhraseFiles read;
  for (const auto& language : languages) ReadPhraseFile(language, folder, read);
  return read;
}

void LocalizationPackage::ReadPhraseFile(const LocalizationLanguage& language, const std::string& folder,
                                         PhraseFiles& read) {
  std::string path = folder + "/" + PhraseFileName(language);
  nlohmann::json document;
  // One failure costs one language: errors from reading, the depth check and parsing end up in
  // read.errors, and ReadPhrases goes on to the next file.
  try {
    std::optional<std::string> text = FileSystem::TryReadAllText(path);
    if (!text) {
      read.errors.push_back("Phrases of " + language.name + ": '" + path +
                            "' not found; its texts fall back to English");
      return;
    }
    JsonDepth::Check(*text);
    document = nlohmann::json::parse(*text);
    if (!document.is_object()) throw std::runtime_error("not a JSON object of phrase name to text");
  } catch (const std::exception& e) {
    read.errors.push_back("Phrases of " + language.name + ": '" + path + "' is damaged and was ignored (" +
                          e.what() + "); its texts fall back to English");
    return;
  }
  for (const auto& [name, value] : document.items()) {
    if (!value.is_string()) {
      read.errors.push_back("Phrases of " + language.name + ": '" + name + "' in '" + path +
                            "' is not a text; ignored");
      continue;
    }
    // The files share one map: the first file naming a phrase creates it, later ones add their
    // entry. "ok" in en-US.json and de-DE.json becomes one phrase with an English and a German
    // text.
    auto it = read.phrases.find(name);
    if (it == read.phrases.end()) it = read.phrases.emplace(name, LocalizationPhrase(name)).first;
    it->second.SetEntry(language.name, value.get<std::string>());
  }
}

}  // namespace engine
