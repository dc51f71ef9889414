// What an HTTP answer's Content-Type says it holds, so that an answer which is plainly something else
// (a captive portal's HTML page, a picture where a document belongs) is refused before it is read.
// Any thread.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class MediaType {
 public:
  // The type without its parameters, lower case: "Application/JSON; charset=utf-8" -> "application/json".
  static std::string Essence(std::string_view contentType);
  // No type at all, JSON (application/json, text/json, any +json), plain text or unlabelled bytes
  // (application/octet-stream, as file hosts serve documents).
  static bool IsJsonDocument(std::string_view contentType);
  // No type at all, image/png, image/jpeg or unlabelled bytes.
  static bool IsPicture(std::string_view contentType);
};

}  // namespace engine
