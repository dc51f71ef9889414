// Launch address checks by prefix, without a general address parser.
#include "engine/platform/launch_address.h"

namespace engine {
namespace {

// An address is judged by its bytes alone: length and forbidden characters first, then the game's
// scheme, then the product site. Letter case is folded for ASCII only, so the locale has no say.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char a = text[i], b = prefix[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

}  // namespace

bool LaunchAddress::IsExpected(std::string_view url, std::string_view productSite) {
  if (url.empty() || url.size() > kMaxLength) return false;
  for (unsigned char c : url) {
    if (c <= ' ' || c == 0x7F) return false;
  }
  if (StartsWithIgnoringCase(url, kScheme)) return true;
  while (productSite.ends_with('/')) productSite.remove_suffix(1);
  // A site without "://" matches nothing, so an empty productSite cannot act as a prefix of every
  // address.
  if (productSite.find("://") == std::string_view::npos || !StartsWithIgnoringCase(url, productSite)) return false;
  std::string_view rest = url.substr(productSite.size());
  // The prefix must end at a boundary: after a site ending in "shop", "/x" passes but "per" does
  // not.
  return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

}  // namespace engine
