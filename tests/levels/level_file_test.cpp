// The level file form: the exact text written, the reader's checks on hostile or broken files, and the
// atomic write.
#include "tools/levelgen/level_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tools/levelgen/generator.h"
#include "tools/levelgen/level_set.h"

namespace {

using namespace levelgen;
namespace fs = std::filesystem;

// Follows a level file from its text to the disk. One generated Hard puzzle, built once and then
// shared, is serialized, parsed back and damaged in one place at a time. Those tests work on
// strings alone, while the fixture tests write real files to a scratch folder that is cleared
// before and after each test. The last test goes one layer up and writes and reads a whole level
// set through the same file paths.
const GeneratedPuzzle& sample() {
  static const GeneratedPuzzle p = *Generator::generate(Difficulty::Hard, 3);
  return p;
}

// The mode and number fixed here appear again in the expected prefix and in the parse arguments of
// the tests below, so they have to change together.
std::string sample_text() {
  return LevelFile::serialize(Difficulty::Hard, 37, sample().givens, sample().solution);
}

TEST(LevelFile, WritesTheExactCompactForm) {
  const std::string text = sample_text();
  // rfind from position 0 can match only at the very start, so it returns 0 for the right prefix
  // and npos otherwise. The prefix pins the order of the keys as well as their values.
  EXPECT_EQ(text.rfind("{\"Mode\":2,\"Level\":37,\"errors\":0,\"errorsMax\":3,\"pts\":0,\"isCompleted\":"
                       "false,\"blocks\":[{\"num\":",
                       0),
            0U);
  EXPECT_EQ(text.find(' '), std::string::npos);
  EXPECT_EQ(text.find("time"), std::string::npos);
  EXPECT_EQ(text.back(), '}');
  // Index of the first open cell, or -1 if there is none; the assertion after it stops the test
  // before -1 could be used as an index.
  const int c = [] {
    for (int i = 0; i < 81; ++i) {
      if (sample().givens[i] == 0) return i;
    }
    return -1;
  }();
  ASSERT_GE(c, 0);
  const std::string open = "{\"num\":0,\"canEdit\":true,\"andNum\":" + std::to_string(sample().solution[c]) +
                           ",\"hintNum\":[false,false,false,false,false,false,false,false,false]}";
  EXPECT_NE(text.find(open), std::string::npos);
  EXPECT_EQ(LevelFile::path("res", Difficulty::Zorva, 0), fs::path("res/Zorva/Level_0.json"));
  EXPECT_EQ(LevelFile::path("res", Difficulty::Hard, 37), fs::path("res/Hard/Level_37.json"));
}

TEST(LevelFile, ReadsBackWhatItWrites) {
  std::string error;
  const auto r = LevelFile::parse(sample_text(), &error, Difficulty::Hard, 37);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->mode, Difficulty::Hard);
  EXPECT_EQ(r->level, 37);
  EXPECT_EQ(r->givens, sample().givens);
  EXPECT_EQ(r->solution, sample().solution);
  // The text is good in itself and is refused only because the caller asks for another mode or
  // another number.
  EXPECT_FALSE(LevelFile::parse(sample_text(), &error, Difficulty::Expert, 37));
  EXPECT_FALSE(LevelFile::parse(sample_text(), &error, Difficulty::Hard, 36));
}

TEST(LevelFile, RefusesBrokenFiles) {
  using J = nlohmann::ordered_json;
  // ordered_json keeps the keys in the order they were read. The plain json type sorts them, and a
  // case could then be refused for its key order instead of the damage it is meant to show.
  const J good = J::parse(sample_text());
  const int given = [] {
    for (int i = 0; i < 81; ++i) {
      if (sample().givens[i] != 0) return i;
    }
    return -1;
  }();
  const int open = [] {
    for (int i = 0; i < 81; ++i) {
      if (sample().givens[i] == 0) return i;
    }
    return -1;
  }();
  // Each case makes one kind of damage to a fresh copy of the good document, so a file that is
  // wrongly accepted points to one rule.
  struct Case {
    const char* what;
    std::function<void(J&)> change;
  };
  // In the digit cases, % 9 + 1 moves a digit to the next one and wraps at the end: 4 becomes 5
  // and 9 becomes 1. The result is still a legal digit but is sure to differ, so the range check
  // cannot be what refuses it.
  const Case cases[] = {
      {"a time key", [](J& j) { j["time"] = "00:00:00"; }},
      {"no errorsMax", [](J& j) { j.erase("errorsMax"); }},
      {"errors not 0", [](J& j) { j["errors"] = 1; }},
      {"pts not 0", [](J& j) { j["pts"] = 5; }},
      {"completed", [](J& j) { j["isCompleted"] = true; }},
      {"Mode out of range", [](J& j) { j["Mode"] = 5; }},
      {"Mode as a name", [](J& j) { j["Mode"] = "Hard"; }},
      {"80 blocks", [](J& j) { j["blocks"].erase(j["blocks"].begin()); }},
      {"82 blocks", [](J& j) { j["blocks"].push_back(j["blocks"][0]); }},
      {"eight notes", [](J& j) { j["blocks"][3]["hintNum"].erase(0); }},
      {"a note set", [](J& j) { j["blocks"][3]["hintNum"][2] = true; }},
      {"given differs from solution",
       [&](J& j) { j["blocks"][given]["num"] = sample().givens[given] % 9 + 1; }},
      {"open cell with a digit", [&](J& j) { j["blocks"][open]["num"] = sample().solution[open]; }},
      {"given marked editable", [&](J& j) { j["blocks"][given]["canEdit"] = true; }},
      {"solution broken", [&](J& j) { j["blocks"][open]["andNum"] = sample().solution[open] % 9 + 1; }},
      {"andNum 0", [&](J& j) { j["blocks"][open]["andNum"] = 0; }},
      {"keys out of order",
       [](J& j) {
         // Inserting a key again puts it at the end of an ordered object. The value is copied
         // first because erase destroys it.
         const J level = j["Level"];
         j.erase("Level");
         j["Level"] = level;
       }},
  };
  for (const Case& c : cases) {
    J j = good;
    c.change(j);
    std::string error;
    EXPECT_FALSE(LevelFile::parse(j.dump(), &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  // These fail before any cell is looked at: no text, JSON cut off, a top level that is not an
  // object, and an object with one key. The error argument is left out, so the reader must work
  // without it.
  for (const char* text : {"", "{", "[]", "null", "{\"Mode\":0}"})
    EXPECT_FALSE(LevelFile::parse(text)) << text;
}

class LevelFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder name, which keeps the tests of one run apart. Anything
    // an earlier run left under the same name is removed before use.
    dir_ = fs::temp_directory_path() /
           ("levelgen_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(LevelFileOnDisk, WritesAtomicallyAndKeepsTheOldFileOnFailure) {
  const fs::path p = dir_ / "Level_0.json";
  ASSERT_TRUE(LevelFile::write_atomic(p, "old"));
  // The second write goes over an existing file. Since "old" is not a level, a successful read
  // proves that the new text has replaced it.
  ASSERT_TRUE(LevelFile::write_atomic(p, sample_text()));
  EXPECT_TRUE(LevelFile::read(p));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++entries;
  EXPECT_EQ(entries, 1) << "no temporary file is left behind";
  std::string error;
  EXPECT_FALSE(LevelFile::write_atomic(dir_ / "missing" / "Level_0.json", "x", &error));
  EXPECT_FALSE(error.empty());
  // A rename onto a folder fails; the folder stays and no temporary file remains.
  fs::create_directories(dir_ / "Level_1.json");
  EXPECT_FALSE(LevelFile::write_atomic(dir_ / "Level_1.json", sample_text(), &error));
  EXPECT_TRUE(fs::is_directory(dir_ / "Level_1.json"));
  entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++entries;
  // The two entries are Level_0.json from the first half and the folder Level_1.json.
  EXPECT_EQ(entries, 2);
}

TEST_F(LevelFileOnDisk, RefusesOversizedFiles) {
  const fs::path p = dir_ / "Level_0.json";
  // The unnamed stream closes at the end of the statement, so the whole file is on disk before it
  // is read. Spaces are not a level either, so the check for "larger" is what shows that the size
  // was the reason.
  std::ofstream(p) << std::string(LevelFile::kMaxBytes + 1, ' ');
  std::string error;
  EXPECT_FALSE(LevelFile::read(p, &error));
  EXPECT_NE(error.find("larger"), std::string::npos);
  EXPECT_FALSE(LevelFile::read(dir_ / "absent.json", &error));
}

TEST_F(LevelFileOnDisk, SetWritesFoldersAndRemovesStaleLevels) {
  LevelSetOptions o;
  o.seed = 2;
  o.per_difficulty = 3;
  LevelSetPuzzles set = LevelSet::generate(o);
  ASSERT_TRUE(LevelSet::write(dir_, set));
  // Three levels per difficulty gave Level_0 to Level_2. After the cut to two, the second write
  // has to delete Level_2, or the folder would hold a level that the set no longer has.
  for (auto& v : set) v.resize(2);
  ASSERT_TRUE(LevelSet::write(dir_, set));
  LevelSetRecords records;
  std::string error;
  ASSERT_TRUE(LevelSet::read(dir_, records, &error)) << error;
  for (int d = 0; d < kDifficultyCount; ++d) {
    EXPECT_EQ(records[d].size(), 2U);
    EXPECT_FALSE(fs::exists(LevelFile::path(dir_, static_cast<Difficulty>(d), 2)));
    EXPECT_EQ(records[d][1].givens, set[d][1].givens);
  }
  // A broken file stops the read with its name.
  std::ofstream(LevelFile::path(dir_, Difficulty::Medium, 1)) << "{\"Mode\":1}";
  EXPECT_FALSE(LevelSet::read(dir_, records, &error));
  EXPECT_NE(error.find("Level_1"), std::string::npos);
}

}  // namespace
