// The ICU culture module: found in the build folder and from an installed layout, read for the
// cultures outside the table, and when it (or ICU) is missing, those cultures are unknown while the
// table's cultures and the case mapping go on without it.
#include "engine/text/culture_module.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/exception.h"
#include "engine/platform/file_system.h"
#include "engine/text/culture.h"

namespace {

namespace fs = std::filesystem;
using engine::Culture;
using engine::culture_detail::IcuModule;

const std::string kBuiltModule = std::string(ZORVA_BUILD_DIR) + "/libzorva-icu-culture.so";

TEST(CultureModuleTest, TheBuiltModuleReadsCulturesFromIcu) {
  const IcuModule module(kBuiltModule);
  ASSERT_TRUE(module.IsLoaded()) << module.Error();
  const auto de = module.Lookup("de");
  ASSERT_TRUE(de);
  const auto entry = nlohmann::json::parse(*de);
  EXPECT_EQ(entry.at("name"), "de");
  EXPECT_EQ(entry.at("months").at(2), "März");
  EXPECT_EQ(nlohmann::json::parse(*module.Lookup("EN_us")).at("name"), "en-US") << "ICU canonicalizes";
  for (const char* unknown : {"xx-YY", "en-ZZ", "not a culture", ""}) EXPECT_FALSE(module.Lookup(unknown)) << unknown;
}

TEST(CultureModuleTest, AMissingOrForeignFileDoesNotLoad) {
  const fs::path text = fs::temp_directory_path() / ("zorva-not-a-module-" + std::to_string(::getpid()));
  std::ofstream(text) << "not a shared library";
  for (const std::string& path : {std::string("/nonexistent/libzorva-icu-culture.so"), text.string(),
                                  std::string("libm.so.6")}) {
    const IcuModule module(path);
    EXPECT_FALSE(module.IsLoaded()) << path;
    EXPECT_FALSE(module.Error().empty()) << path;
    EXPECT_FALSE(module.Lookup("de")) << path;
  }
  fs::remove(text);
}

TEST(CultureModuleTest, LookedForNextToTheBinaryInTheInstalledLayoutAndTheBuildFolder) {
  unsetenv("ZORVA_CULTURE_MODULE");
  const auto candidates = IcuModule::Candidates("/opt/zorva/bin/sudoku-zorva");
  ASSERT_EQ(candidates.size(), 3u);
  EXPECT_EQ(candidates[0], "/opt/zorva/bin/libzorva-icu-culture.so");
  // The installed library folder (lib/sudoku-zorva, or the platform's libdir under it) beside bin/.
  EXPECT_EQ(candidates[1].rfind("/opt/zorva/lib", 0), 0u) << candidates[1];
  EXPECT_TRUE(candidates[1].ends_with("/sudoku-zorva/libzorva-icu-culture.so")) << candidates[1];
  EXPECT_EQ(candidates[2], kBuiltModule);
  setenv("ZORVA_CULTURE_MODULE", "/elsewhere/module.so", 1);
  EXPECT_EQ(IcuModule::Candidates("/opt/zorva/bin/sudoku-zorva"), std::vector<std::string>{"/elsewhere/module.so"});
  unsetenv("ZORVA_CULTURE_MODULE");
}

// In a process of its own, whose module is missing: nothing else may have opened it before.
int WithoutTheModule() {
  setenv("ZORVA_CULTURE_MODULE", "/nonexistent/libzorva-icu-culture.so", 1);
  Culture::AddTable(engine::FileSystem::ReadAllText(std::string(ZORVA_ASSETS_DIR) + "/cultures.json"));
  if (Culture::FromName("EN_us").Name() != "en-US") return 2;  // the table's, in another spelling
  if (Culture::FromName("ru-RU").MonthGenitiveName(12) != "декабря") return 3;
  if (Culture::TryFromName("de").has_value()) return 4;  // outside the table: unknown
  try {
    (void)Culture::FromName("ja-JP");
    return 5;
  } catch (const engine::ArgumentException&) {
  }
  if (Culture::FromName("tr-TR").ToLower("ISPARTA İZMİR") != "ısparta izmir") return 6;
  return 0;
}

TEST(CultureModuleTest, WithoutTheModuleOnlyTheTablesCulturesAreKnown) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(WithoutTheModule()), testing::ExitedWithCode(0), "");
}

}  // namespace
