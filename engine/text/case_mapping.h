// Lower-casing of UTF-8 text by a language's rules (Turkish dotted and dotless i, Greek final sigma),
// for names placed inside sentences. Safe to call from any thread.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The text in lower case by the rules of the culture named (a code such as "tr-TR"; empty: the root
// rules). Malformed UTF-8 comes back with its bad bytes replaced by U+FFFD.
std::string ToLowerCase(std::string_view text, std::string_view cultureName = {});

}  // namespace engine
