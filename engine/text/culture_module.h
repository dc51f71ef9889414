// The ICU culture module (engine/text/icu/culture_module.cpp), opened with dlopen: ICU's libraries hold
// some 3 MB of resident pages and cost start-up time, and the game asks ICU only for a culture outside
// the table it ships (assets/cultures.json). When the module or ICU is missing, such a culture is
// unknown, as one ICU has no data for.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::culture_detail {

class IcuModule {
 public:
  // The module at path (opened now; not loaded when the file, ICU or an entry point is missing).
  explicit IcuModule(const std::string& path);

  bool IsLoaded() const noexcept { return lookup_ != nullptr; }
  // Why it did not load; empty when it did.
  const std::string& Error() const noexcept { return error_; }
  // The culture's JSON entry (as one of the culture table's), nullopt for a name ICU has no culture for
  // or when the module is not loaded. Safe from any thread.
  std::optional<std::string> Lookup(std::string_view name) const;

  // The module Culture uses: the first of Candidates() that loads, opened at the first call.
  static const IcuModule& Default();
  // Where the module is looked for: the file the ZORVA_CULTURE_MODULE variable names, when set, and
  // nothing else; otherwise next to the binary, in the installed library folder seen from the binary
  // (bin/../lib/sudoku-zorva), and in the build folder this engine was built in.
  static std::vector<std::string> Candidates(const std::string& binary_path);

 private:
  IcuModule() = default;  // none

  using LookupFn = char* (*)(const char*);
  using FreeFn = void (*)(char*);
  LookupFn lookup_ = nullptr;
  FreeFn free_ = nullptr;
  std::string error_;
};

}  // namespace engine::culture_detail
