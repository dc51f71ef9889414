// The libraries stay open for the life of the process: libcurl keeps global state that
// curl_global_cleanup would have to tear down while other threads might still use it.
#include "engine/platform/curl_library.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>
#include <type_traits>

namespace engine {

// Keeps one lazily opened function table per library name and hands out shared const references to
// it. Load finds or creates the name's slot under a mutex, then runs Open through the slot's
// once_flag. Open either fills the table and clears error_, or leaves a text there, which is what
// IsLoaded tests. The name clients ask for is a separate setting with its own mutex.
struct CurlLibrary::Slot {
  std::once_flag once;
  CurlLibrary library;
};

namespace {

std::mutex& NamesMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& ClientName() {
  static std::string name = CurlLibrary::kDefaultName;
  return name;
}

}  // namespace

const CurlLibrary& CurlLibrary::Load(const std::string& name) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<Slot>> slots;  // never shrinks: the tables are shared
  Slot* slot = nullptr;
  {
    // The lock covers only the lookup, so a slow load of one name does not hold up callers of
    // another.
    std::lock_guard lock(mutex);
    auto& entry = slots[name];
    if (!entry) entry = std::make_unique<Slot>();
    slot = entry.get();
  }
  // Concurrent callers for the same name wait here until Open returns. A failed load is reported
  // through error_, so the flag is set all the same and the name is not tried again.
  std::call_once(slot->once, [&] { slot->library.Open(name); });
  return slot->library;
}

std::string CurlLibrary::ClientLibraryName() {
  std::lock_guard lock(NamesMutex());
  return ClientName();
}

void CurlLibrary::SetClientLibraryNameForTesting(std::string name) {
  std::lock_guard lock(NamesMutex());
  ClientName() = name.empty() ? kDefaultName : std::move(name);
}

void CurlLibrary::Open(const std::string& name) {
  const std::string failed = "libcurl could not be loaded: ";
  // RTLD_NOW makes unresolved symbols fail here instead of at a later call.
  void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error_ = failed + (why ? why : name);
    return;
  }
  std::string missing;
  auto resolve = [&](auto& function, const char* symbol) {
    void* address = dlsym(handle, symbol);
    if (!address && missing.empty()) missing = symbol;
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(address);
  };
  resolve(globalInit_, "curl_global_init");
  resolve(easyInit, "curl_easy_init");
  resolve(easySetopt, "curl_easy_setopt");
  resolve(easyGetinfo, "curl_easy_getinfo");
  resolve(easyCleanup, "curl_easy_cleanup");
  resolve(easyStrerror, "curl_easy_strerror");
  resolve(multiInit, "curl_multi_init");
  resolve(multiCleanup, "curl_multi_cleanup");
  resolve(multiAddHandle, "curl_multi_add_handle");
  resolve(multiRemoveHandle, "curl_multi_remove_handle");
  resolve(multiPerform, "curl_multi_perform");
  resolve(multiInfoRead, "curl_multi_info_read");
  resolve(multiPoll, "curl_multi_poll");
  resolve(multiWakeup, "curl_multi_wakeup");
  resolve(slistAppend, "curl_slist_append");
  resolve(slistFreeAll, "curl_slist_free_all");
  if (!missing.empty()) {
    *this = CurlLibrary();  // no half-resolved table
    // Set after the reset above, which puts the default "not opened" text back.
    error_ = failed + name + " has no " + missing;
    dlclose(handle);
    return;
  }
  CURLcode started = globalInit_(CURL_GLOBAL_DEFAULT);
  if (started != CURLE_OK) {
    error_ = failed + "curl_global_init: " + easyStrerror(started);
    return;  // kept open: a library that started its global state is not unloaded
  }
  // The text starts out non-empty, so this last step is what makes IsLoaded() true.
  error_.clear();
}

}  // namespace engine
