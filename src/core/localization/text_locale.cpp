// The JSON form of a TextLocale.
#include "core/localization/text_locale.h"

#include <nlohmann/json.hpp>

namespace Marvolt::Core::Localization {
namespace {

// Maps a TextLocale to a two-member JSON object and back, with this helper turning a missing or
// null member into an empty string for from_json.
std::string StringMember(const nlohmann::json& json, const char* key) {
  auto it = json.find(key);
  if (it == json.end() || it->is_null()) return {};
  return it->get<std::string>();
}

}  // namespace

void to_json(nlohmann::json& json, const TextLocale& value) {
  json = nlohmann::json{{"text", value.text}, {"locale", value.locale}};
}

void from_json(const nlohmann::json& json, TextLocale& value) {
  // Clearing first means a reused object keeps nothing old when the input is null or lacks a
  // member.
  value = TextLocale{};
  if (json.is_null()) return;
  if (!json.is_object())
    throw nlohmann::json::type_error::create(302, "a TextLocale must be an object", &json);
  value.text = StringMember(json, "text");
  value.locale = StringMember(json, "locale");
}

}  // namespace Marvolt::Core::Localization
