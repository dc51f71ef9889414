/*
 * Opens a shared library at run time and fetches cultures from it as JSON text through two C
 * functions. Default() tries the existing files among Candidates() once per process and keeps the
 * first that loads; Lookup() then calls into it. A module that failed to load keeps the reason in
 * Error() and answers every lookup with nullopt.
 */
#include "engine/text/culture_module.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/text/culture_data.h"

namespace engine::culture_detail {

IcuModule::IcuModule(const std::string& path) {
  // Never closed: ICU keeps process-wide caches that must outlive every culture read from it.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    error_ = "the ICU culture module could not be loaded: " + std::string(why != nullptr ? why : path);
    return;
  }
  auto lookup = reinterpret_cast<LookupFn>(dlsym(handle, kModuleLookup));
  auto release = reinterpret_cast<FreeFn>(dlsym(handle, kModuleFree));
  // Both pointers are stored together or not at all: IsLoaded() tests just lookup_, and Lookup()
  // relies on free_ being there as well.
  if (lookup == nullptr || release == nullptr) {
    error_ = "the ICU culture module " + path + " lacks its entry points";
    return;
  }
  lookup_ = lookup;
  free_ = release;
}

std::optional<std::string> IcuModule::Lookup(std::string_view name) const {
  if (lookup_ == nullptr) return std::nullopt;
  // A string_view need not end in a zero byte, so the C function gets a terminated copy.
  char* text = lookup_(std::string(name).c_str());
  if (text == nullptr) return std::nullopt;
  std::string out(text);
  // The module allocated the text, so its own function has to release it, after the copy.
  free_(text);
  return out;
}

std::vector<std::string> IcuModule::Candidates(const std::string& binary_path) {
  if (const char* chosen = std::getenv("ZORVA_CULTURE_MODULE")) return {chosen};
  std::vector<std::string> out;
  const std::filesystem::path folder = std::filesystem::path(binary_path).parent_path();
  if (!binary_path.empty()) {
    out.push_back((folder / kModuleFileName).string());
#ifdef ZORVA_CULTURE_MODULE_FROM_BINARY
    out.push_back((folder / ZORVA_CULTURE_MODULE_FROM_BINARY / kModuleFileName).lexically_normal().string());
#endif
  }
#ifdef ZORVA_CULTURE_MODULE_BUILD
  out.push_back(ZORVA_CULTURE_MODULE_BUILD);
#endif
  return out;
}

const IcuModule& IcuModule::Default() {
  static const IcuModule module = [] {
    std::error_code error;
    const std::string binary = std::filesystem::read_symlink("/proc/self/exe", error).string();
    std::string why;
    // If the binary's path cannot be read, an empty one leaves out the folders derived from it.
    for (const std::string& path : Candidates(error ? std::string() : binary)) {
      std::error_code missing;
      if (!std::filesystem::exists(path, missing)) continue;
      IcuModule candidate(path);
      if (candidate.IsLoaded()) return candidate;
      why = candidate.Error();
    }
    IcuModule none;
    // With several failed candidates, the last one's reason is reported.
    none.error_ = why.empty() ? "the ICU culture module was not found" : why;
    return none;
  }();
  return module;
}

}  // namespace engine::culture_detail
