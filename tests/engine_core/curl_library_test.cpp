// The libcurl loader: a library that is missing or lacks a function is reported, never fatal; the
// installed one opens once; and the game binary starts without libcurl and fontconfig.
#include "engine/platform/curl_library.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using engine::CurlLibrary;

// Load is called by library name and hands back a reference, and the tests compare addresses to
// show that a repeated name yields the same object, even after a failure. A failed load still
// gives an object that can be asked for IsLoaded and Error; the curl functions are called through
// it only once IsLoaded holds. The last test instead inspects what the game binary links to.
TEST(CurlLibraryTest, AMissingLibraryOrFunctionIsReportedAndKept) {
  struct Case {
    const char* name;
    const char* reason;
  };
  // The first name fails at opening; the maths library opens but exports no curl functions, so it
  // reaches the later check.
  for (const Case& c : {Case{"libzorva-absent-curl.so.4", "libzorva-absent-curl.so.4: cannot open"},
                        Case{"libm.so.6", "libm.so.6 has no curl_"}}) {
    const CurlLibrary& library = CurlLibrary::Load(c.name);
    EXPECT_FALSE(library.IsLoaded()) << c.name;
    EXPECT_EQ(library.Error().rfind("libcurl could not be loaded: ", 0), 0u) << library.Error();
    EXPECT_NE(library.Error().find(c.reason), std::string::npos) << library.Error();
    EXPECT_EQ(&CurlLibrary::Load(c.name), &library) << "tried once: " << c.name;
  }
}

TEST(CurlLibraryTest, TheInstalledLibraryOpensOnceAndWorks) {
  const CurlLibrary& library = CurlLibrary::Load(CurlLibrary::kDefaultName);
  ASSERT_TRUE(library.IsLoaded()) << library.Error();
  EXPECT_EQ(&CurlLibrary::Load(CurlLibrary::kDefaultName), &library);
  CURL* easy = library.easyInit();
  ASSERT_NE(easy, nullptr);
  EXPECT_EQ(library.easySetopt(easy, CURLOPT_URL, "http://127.0.0.1/"), CURLE_OK);
  library.easyCleanup(easy);
  curl_slist* list = library.slistAppend(nullptr, "A: b");
  ASSERT_NE(list, nullptr);
  EXPECT_STREQ(list->data, "A: b");
  library.slistFreeAll(list);
}

TEST(CurlLibraryTest, TheGameStartsWithoutLibcurlOrFontconfig) {
  FILE* ldd = popen("ldd '" ZORVA_BINARY "' 2>&1", "r");
  ASSERT_NE(ldd, nullptr);
  std::string listed;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, ldd)) > 0;) listed.append(buffer, n);
  ASSERT_EQ(pclose(ldd), 0) << listed;
  // Finding SDL proves the listing is real; an empty one would pass both absence checks below.
  ASSERT_NE(listed.find("libSDL2"), std::string::npos) << listed;
  EXPECT_EQ(listed.find("libcurl"), std::string::npos) << listed;
  EXPECT_EQ(listed.find("libfontconfig"), std::string::npos) << listed;
}

}  // namespace
