// Content-Type checks by the type's essence.
#include "engine/platform/media_type.h"

#include <cctype>

namespace engine {

// Both checks reduce the header to its essence and compare that with a fixed list, so parameters
// and letter case never matter. A missing type gives an empty essence, which both accept.
std::string MediaType::Essence(std::string_view contentType) {
  // Without a ';' find gives npos, and substr then takes the whole text.
  std::string_view type = contentType.substr(0, contentType.find(';'));
  while (!type.empty() && (type.front() == ' ' || type.front() == '\t')) type.remove_prefix(1);
  while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.remove_suffix(1);
  std::string essence(type);
  // tolower is undefined for negative values, hence the unsigned char.
  for (char& c : essence) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return essence;
}

bool MediaType::IsJsonDocument(std::string_view contentType) {
  std::string type = Essence(contentType);
  // The length test rejects a bare "+json" with nothing before it.
  return type.empty() || type == "application/json" || type == "text/json" || type == "text/plain" ||
         type == "application/octet-stream" || (type.size() > 5 && type.ends_with("+json"));
}

bool MediaType::IsPicture(std::string_view contentType) {
  std::string type = Essence(contentType);
  return type.empty() || type == "image/png" || type == "image/jpeg" || type == "image/jpg" ||
         type == "application/octet-stream";
}

}  // namespace engine
