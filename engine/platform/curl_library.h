// libcurl opened with dlopen at the first request rather than linked: it brings some 25 libraries (TLS,
// Kerberos, LDAP, SASL, SSH, IDN, ...) whose loading and symbol lookups cost a good part of the start-up,
// and the game makes no request in its first second. The curl headers give the types; every call goes
// through this table.
#pragma once

#include <curl/curl.h>

#include <string>

namespace engine {

class CurlLibrary {
 public:
  static constexpr const char* kDefaultName = "libcurl.so.4";

  // The library opened under this name. The first call for a name opens it, resolves every function
  // and runs curl_global_init, once; later calls share the result, a failed one included. Blocks while
  // the library loads, so the HTTP worker calls it, never the main thread. Never throws.
  static const CurlLibrary& Load(const std::string& name);

  // The name the HTTP client loads: kDefaultName, unless a test points it at another library. Read
  // when a client starts its worker. An empty name restores the default.
  static std::string ClientLibraryName();
  static void SetClientLibraryNameForTesting(std::string name);

  bool IsLoaded() const { return error_.empty(); }
  // "libcurl could not be loaded: ..." when the library, one of its functions or its start failed.
  const std::string& Error() const { return error_; }

  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_setopt) easySetopt = nullptr;
  decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&curl_easy_strerror) easyStrerror = nullptr;
  decltype(&curl_multi_init) multiInit = nullptr;
  decltype(&curl_multi_cleanup) multiCleanup = nullptr;
  decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
  decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
  decltype(&curl_multi_perform) multiPerform = nullptr;
  decltype(&curl_multi_info_read) multiInfoRead = nullptr;
  decltype(&curl_multi_poll) multiPoll = nullptr;
  decltype(&curl_multi_wakeup) multiWakeup = nullptr;
  decltype(&curl_slist_append) slistAppend = nullptr;
  decltype(&curl_slist_free_all) slistFreeAll = nullptr;

 private:
  struct Slot;
  CurlLibrary() = default;
  void Open(const std::string& name);

  decltype(&curl_global_init) globalInit_ = nullptr;
  std::string error_ = "libcurl could not be loaded: not opened";
};

}  // namespace engine
