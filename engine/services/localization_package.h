// The localization package: the interface languages with their culture codes, the phrases of every
// language read from the assets' phrases/ folder, the current language (kept in the preferences, first
// detected from the system locale) and the event raised when it changes.
#pragma once

#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/services/localization_phrase.h"

namespace engine {

struct LocalizationLanguage {
  std::string name;        // the language name phrase entries use: "German"
  std::string nativeName;  // how a chooser shows it: "Deutsch"
  // Culture codes, the formatting culture first ("de-DE"), then regional variants, then the bare code.
  std::vector<std::string> cultures;
};

class LocalizationPackage {
 public:
  // Preference key holding the current language's name.
  static constexpr const char* c_prefsKey = "localization_language";
  // The language of the built-in texts, used when nothing else matches.
  static constexpr const char* c_fallbackLanguage = "English";
  // The assets' table of the formatting cultures (tools/culturegen writes it).
  static constexpr const char* c_cultureTableFile = "cultures.json";

  LocalizationPackage();

  // The current engine's package. Main thread, like every member.
  static LocalizationPackage& Instance();

  // The languages in the order a chooser lists them: English, Russian, Spanish, Portuguese, Turkish,
  // French, German, Vietnamese, Italian, then any added ones.
  const std::vector<LocalizationLanguage>& Languages() const { return languages_; }
  const LocalizationLanguage* FindLanguage(std::string_view name) const;
  // Registers one more language (or replaces the one of that name); its phrases are read at next use.
  void AddLanguage(LocalizationLanguage language);
  // The language a culture code belongs to: the code among a language's codes ("pt-PT"), else the same
  // language part ("es-AR" -> Spanish); any case, '_' or '-'. Null for an unknown or empty code.
  const LocalizationLanguage* LanguageForCulture(std::string_view culture) const;

  // The current language's name. On first use it is read from the preferences; when none is stored
  // (or the stored one is unknown) it is detected from Application::systemLocale() (English when the
  // locale matches no language) and stored.
  const std::string& CurrentLanguage();
  // The current language's culture codes (empty for a language the package does not know).
  const std::vector<std::string>& CurrentCultures();
  // The culture a language formats dates and numbers with: its first code with a region ("en-US");
  // empty when it has none.
  static std::string FormattingCulture(const std::vector<std::string>& cultures);
  // FormattingCulture of every language that has one, in the order of Languages().
  std::vector<std::string> FormattingCultures() const;
  // Makes `name` the current language of every localized text, stores it in the preferences and, when
  // it differs from the previous one, raises OnLocalizationChanged. Throws ArgumentException for a name
  // that is not one of Languages().
  void SetCurrentLanguage(const std::string& name);
  // Raised after the current language changed; localized texts refresh themselves here.
  Event<> OnLocalizationChanged;

  // Phrases by name, read from the phrase files on first use (see PhrasesFolder).
  const std::map<std::string, LocalizationPhrase, std::less<>>& Phrases();
  const LocalizationPhrase* FindPhrase(std::string_view name);
  // The text of a phrase in a language; nullopt when the phrase or its entry is missing.
  std::optional<std::string> FindTranslation(std::string_view phrase, std::string_view language);
  // Forgets the loaded phrases; the next lookup reads the files again.
  void ReloadPhrases() {
    phrasesLoaded_ = false;
    preloading_ = {};
  }
  // Starts reading the phrase files on a thread of their own, so that start-up goes on meanwhile; the
  // first lookup takes what it read (waiting for it when need be), and logs its errors.
  void PreloadPhrases();

  // Application::assetsPath() + "/phrases": one file per language named after its first culture code
  // ("de-DE.json"), a JSON object of phrase name -> text. A missing or damaged file (or entry) is logged
  // as an error and skipped, so that language's texts fall back to English.
  static std::string PhrasesFolder();
  static std::string PhraseFileName(const LocalizationLanguage& language);

 private:
  using PhraseMap = std::map<std::string, LocalizationPhrase, std::less<>>;
  struct PhraseFiles {
    PhraseMap phrases;
    std::vector<std::string> errors;
  };
  void LoadPhrases();
  // Any thread: reads only the files.
  static PhraseFiles ReadPhrases(std::vector<LocalizationLanguage> languages, std::string folder);
  static void ReadPhraseFile(const LocalizationLanguage& language, const std::string& folder, PhraseFiles& read);

  std::vector<LocalizationLanguage> languages_;
  PhraseMap phrases_;
  bool phrasesLoaded_ = false;
  std::future<PhraseFiles> preloading_;
  std::optional<std::string> current_;
};

}  // namespace engine
