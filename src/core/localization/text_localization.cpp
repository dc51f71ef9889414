// Exact-culture choice of a configuration text and its JSON form.
#include "core/localization/text_localization.h"

#include <nlohmann/json.hpp>

namespace Marvolt::Core::Localization {

// Picks the text for a culture by a linear search that falls back to the first entry, so the order
// of locs matters, and converts the list to and from JSON.
std::optional<std::string> TextLocalization::Get(const std::string& cultureCode) const {
  for (const auto& loc : locs) {
    if (loc.locale == cultureCode) return loc.text;
  }
  if (locs.empty()) return std::nullopt;
  return locs.front().text;
}

void to_json(nlohmann::json& json, const TextLocalization& value) {
  json = nlohmann::json{{"locs", value.locs}};
}

void from_json(const nlohmann::json& json, TextLocalization& value) {
  value = TextLocalization{};
  if (json.is_null()) return;
  if (!json.is_object())
    throw nlohmann::json::type_error::create(302, "a TextLocalization must be an object", &json);
  auto it = json.find("locs");
  if (it == json.end() || it->is_null()) return;
  // Each element goes through TextLocale's from_json, so a null element becomes an empty entry,
  // while a value that is not an array throws.
  value.locs = it->get<std::vector<TextLocale>>();
}

}  // namespace Marvolt::Core::Localization
