// A text in several languages inside a downloaded configuration (the picture-puzzle titles), and the
// choice of the text for a culture.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/localization/text_locale.h"

namespace Marvolt::Core::Localization {

class TextLocalization {
 public:
  std::vector<TextLocale> locs;

  // The text of the first entry whose locale equals cultureCode exactly (case and region included),
  // else the first entry's text; nullopt for an empty list.
  std::optional<std::string> Get(const std::string& cultureCode) const;
};

// JSON {"locs": [ {"text": ..., "locale": ...}, ... ]}; a missing or null "locs" reads as empty.
void to_json(nlohmann::json& json, const TextLocalization& value);
void from_json(const nlohmann::json& json, TextLocalization& value);

}  // namespace Marvolt::Core::Localization
