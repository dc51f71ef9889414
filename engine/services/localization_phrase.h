// One phrase of the localization package: a name and one text per language name, in entry order.
// A plain value; the package owns the phrases it loads, screens may also build their own.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class LocalizationPhrase {
 public:
  struct Entry {
    std::string language;  // a language name of the package ("English", "German", ...)
    std::string text;
  };

  LocalizationPhrase() = default;
  explicit LocalizationPhrase(std::string name, std::vector<Entry> entries = {})
      : name_(std::move(name)), entries_(std::move(entries)) {}

  const std::string& Name() const { return name_; }
  const std::vector<Entry>& Entries() const { return entries_; }

  // The first entry of that language (exact name), or null. Any thread, for a phrase nobody changes.
  const Entry* FindEntry(std::string_view language) const {
    for (const auto& entry : entries_) {
      if (entry.language == language) return &entry;
    }
    return nullptr;
  }

  // Replaces the text of the language's entry, or appends a new entry.
  void SetEntry(std::string language, std::string text) {
    for (auto& entry : entries_) {
      if (entry.language == language) {
        entry.text = std::move(text);
        return;
      }
    }
    entries_.push_back({std::move(language), std::move(text)});
  }

 private:
  std::string name_;
  std::vector<Entry> entries_;
};

}  // namespace engine
