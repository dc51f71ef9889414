// One text of a TextLocalization and the culture name it is meant for.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Marvolt::Core::Localization {

class TextLocale {
 public:
  std::string text;
  std::string locale;  // a culture name such as "ru-RU"

  // For logs: "[" + locale + "] " + text.
  std::string ToString() const { return "[" + locale + "] " + text; }
};

// JSON {"text": ..., "locale": ...}. A missing or null member reads as empty; a member of another type
// throws nlohmann::json::type_error, which the configuration reader reports.
void to_json(nlohmann::json& json, const TextLocale& value);
void from_json(const nlohmann::json& json, TextLocale& value);

}  // namespace Marvolt::Core::Localization
