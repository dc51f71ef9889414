// Case mapping of UTF-8 text by a language's rules, without ICU: the C library's Unicode tables
// (the C.UTF-8 locale) give the one-to-one mappings, and the rules that depend on the language or the
// neighbouring letters are applied here (Turkish and Azerbaijani dotted and dotless i, Greek final sigma
// and capitals without accents, German sharp s and the letters whose upper case is two or three
// characters). Malformed bytes become
// U+FFFD, one for each maximal ill-formed part. Safe from any thread.
#pragma once

#include <string>
#include <string_view>

namespace engine::case_mapping {

// language: a culture code ("tr-TR", "tr", "" for the invariant culture); only its language counts.
std::string ToLower(std::string_view text, std::string_view language);
// text with its first character in upper case; text as it is when it starts with malformed bytes.
std::string UpperFirst(std::string_view text, std::string_view language);

}  // namespace engine::case_mapping
