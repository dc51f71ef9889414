// A first character may grow (German sharp s) or need the language (Turkish i): engine/text/case_mapping.
#include "components/text_case.h"

#include "engine/text/case_mapping.h"
#include "engine/text/culture.h"

std::string TextCase::UpperFirst(std::string_view text, const engine::Culture& culture) {
  return engine::case_mapping::UpperFirst(text, culture.Name());
}
