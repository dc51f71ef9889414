// The zone file and TZ rule reader: the POSIX rule forms (Mm.w.d, Jn, n, times past 24 h or negative,
// quoted names, defaults), damaged TZif files (truncated anywhere, wrong magic, counts past the data,
// indices and offsets out of range), and TimeZone over a zone folder of its own (TZDIR), the TZ
// variable's forms and ids that could leave the folder.
#include "engine/text/tzif.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/exception.h"
#include "engine/text/date_time.h"
#include "engine/text/time_zone.h"

namespace {

namespace fs = std::filesystem;
using engine::DateTime;
using engine::TimeSpan;
using engine::TimeZone;
using engine::tzif::ParsePosixRule;
using engine::tzif::ParseTzif;
using engine::tzif::ZoneRules;

// These tests drive the zone rule reader and the binary zone file reader directly, then the public
// zone class on top of them. Small helpers assemble a zone file byte by byte from a plain
// description, so a test can damage one property and leave the rest intact. A fixture writes such
// files into a temporary folder, points TZDIR at it and checks which ids and TZ values lead to
// them. Times are mostly seconds since 1970, computed here from calendar fields, and the same
// arithmetic serves for instants and for local clock readings.
int64_t Unix(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return (DateTime(y, mo, d, h, mi, s).Ticks() - DateTime(1970, 1, 1).Ticks()) / TimeSpan::TicksPerSecond;
}
constexpr int32_t kHour = 3600;

TEST(TzifTest, PosixRuleForms) {
  // In these rules a positive offset lies west of Greenwich, so "CET-1" means +3600 seconds.
  // Change times are local times under the offset in force before the change: October at 03:00
  // with +2 h is 01:00 UTC. J79/24 is the end of March 20, and midnight at +3:30 is 20:30 UTC.
  // Without a time the change is at 02:00, so day 59 in "AAA3BBB" starts at 05:00 UTC. Most rules
  // are asked one second before a change and exactly at it.
  const struct {
    const char* rule;
    int64_t utc;
    int32_t offset;
  } cases[] = {
      // Last Sunday of March at 02:00 standard time, last Sunday of October at 03:00 daylight time.
      {"CET-1CEST,M3.5.0,M10.5.0/3", Unix(2030, 3, 31, 0, 59, 59), kHour},
      {"CET-1CEST,M3.5.0,M10.5.0/3", Unix(2030, 3, 31, 1), 2 * kHour},
      {"CET-1CEST,M3.5.0,M10.5.0/3", Unix(2030, 10, 27, 0, 59, 59), 2 * kHour},
      {"CET-1CEST,M3.5.0,M10.5.0/3", Unix(2030, 10, 27, 1), kHour},
      // Negative change times: the evening before (Greenland's rule).
      {"<-03>3<-02>,M3.5.0/-2,M10.5.0/-1", Unix(2030, 3, 31, 0, 59, 59), -3 * kHour},
      {"<-03>3<-02>,M3.5.0/-2,M10.5.0/-1", Unix(2030, 3, 31, 1), -2 * kHour},
      {"<-03>3<-02>,M3.5.0/-2,M10.5.0/-1", Unix(2030, 10, 27, 0, 59, 59), -2 * kHour},
      {"<-03>3<-02>,M3.5.0/-2,M10.5.0/-1", Unix(2030, 10, 27, 1), -3 * kHour},
      // Jn never counts February 29 (J79 is March 20 in a leap year too), times of 24 h.
      {"<+0330>-3:30<+0430>,J79/24,J263/24", Unix(2028, 3, 20, 20, 29, 59), 3 * kHour + 1800},
      {"<+0330>-3:30<+0430>,J79/24,J263/24", Unix(2028, 3, 20, 20, 30), 4 * kHour + 1800},
      {"<+0330>-3:30<+0430>,J79/24,J263/24", Unix(2028, 9, 20, 19, 29, 59), 4 * kHour + 1800},
      {"<+0330>-3:30<+0430>,J79/24,J263/24", Unix(2028, 9, 20, 19, 30), 3 * kHour + 1800},
      // n counts from zero with February 29: day 59 is February 29 in 2028, March 1 in 2027.
      {"AAA3BBB,59,300", Unix(2028, 2, 29, 4, 59, 59), -3 * kHour},
      {"AAA3BBB,59,300", Unix(2028, 2, 29, 5), -2 * kHour},
      {"AAA3BBB,59,300", Unix(2027, 3, 1, 4, 59, 59), -3 * kHour},
      {"AAA3BBB,59,300", Unix(2027, 3, 1, 5), -2 * kHour},
      // No dates: the United States' rules; no daylight offset: one hour more.
      {"EST5EDT", Unix(2030, 3, 10, 6, 59, 59), -5 * kHour},
      {"EST5EDT", Unix(2030, 3, 10, 7), -4 * kHour},
      {"EST5EDT", Unix(2030, 11, 3, 5, 59, 59), -4 * kHour},
      {"EST5EDT", Unix(2030, 11, 3, 6), -5 * kHour},
      // Daylight time all year: the end meets the next start.
      {"EST5EDT,0/0,J365/25", Unix(2030, 1, 1, 2), -4 * kHour},
      {"EST5EDT,0/0,J365/25", Unix(2030, 12, 31, 23), -4 * kHour},
      // Southern hemisphere: daylight time across the new year.
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", Unix(2030, 1, 15), 11 * kHour},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", Unix(2030, 7, 1), 10 * kHour},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", Unix(2030, 10, 5, 15, 59, 59), 10 * kHour},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", Unix(2030, 10, 5, 16), 11 * kHour},
      {"NST3:30NDT,M3.2.0,M11.1.0", Unix(2030, 7, 1), -2 * kHour - 1800},
      {"<+0530>-5:30", Unix(2030, 7, 1), 5 * kHour + 1800},
      {"<+1245>-12:45<+1345>-13:45,M9.5.0/2:45,M4.1.0/3:45", Unix(2030, 1, 1), 13 * kHour + 2700},
  };
  for (const auto& c : cases) {
    const auto rule = ParsePosixRule(c.rule);
    // The assertion stops the test before an empty result is dereferenced below.
    ASSERT_TRUE(rule) << c.rule;
    EXPECT_EQ(rule->At(c.utc).first, c.offset) << c.rule << " at " << c.utc;
  }
  // Each text breaks one rule: names need three characters, also inside angle brackets, and an
  // offset must follow. Months end at 12, weeks at 5, weekdays at 6, and J days start at 1. A
  // start date needs an end date, a change time must stay below 168 hours, and an offset of 25
  // hours is too large. Characters left over after the rule, even a single space, make it invalid.
  for (const char* bad : {"", "CE-1", "CET", "CET-1CEST,M13.1.0,M10.5.0", "CET-1CEST,M3.6.0,M10.5.0",
                          "CET-1CEST,M3.5.7,M10.5.0", "CET-1CEST,J0,J365", "CET-1CEST,M3.5.0",
                          "CET-1CEST,M3.5.0,M10.5.0/168", "CET-25", "CET-1CEST,M3.5.0,M10.5.0 ", "<+05-5",
                          "<+5>-5", "CET-1:60"}) {
    EXPECT_FALSE(ParsePosixRule(bad)) << bad;
  }
}

TEST(TzifTest, SkippedAndRepeatedTimesUnderAFooterRule) {
  // RulesOf turns a bare rule into zone rules that can also be asked by local time. In this test
  // Unix() therefore yields local clock readings, not instants.
  const auto berlin = engine::tzif::RulesOf(*ParsePosixRule("CET-1CEST,M3.5.0,M10.5.0/3"));
  const auto sydney = engine::tzif::RulesOf(*ParsePosixRule("AEST-10AEDT,M10.1.0,M4.1.0/3"));
  EXPECT_EQ(berlin.OffsetAtLocal(Unix(2030, 3, 31, 1, 59, 59)), kHour);
  EXPECT_EQ(berlin.OffsetAtLocal(Unix(2030, 3, 31, 2, 30)), kHour) << "skipped: standard";
  EXPECT_EQ(berlin.OffsetAtLocal(Unix(2030, 3, 31, 3)), 2 * kHour);
  EXPECT_EQ(berlin.OffsetAtLocal(Unix(2030, 10, 27, 1, 59, 59)), 2 * kHour);
  EXPECT_EQ(berlin.OffsetAtLocal(Unix(2030, 10, 27, 2, 30)), kHour) << "repeated: standard";
  // In Sydney the clock goes back from 03:00 to 02:00 in April, so 02:30 occurs twice. Berlin has
  // its repeated hour in autumn of the northern year, so the two zones meet the start and end of
  // daylight time in opposite order within a year.
  EXPECT_EQ(sydney.OffsetAtLocal(Unix(2030, 4, 7, 2, 30)), 10 * kHour) << "repeated: standard";
  EXPECT_EQ(sydney.OffsetAtLocal(Unix(2030, 4, 7, 1, 59, 59)), 11 * kHour);
  EXPECT_EQ(sydney.OffsetAtLocal(Unix(2030, 10, 6, 2, 30)), 10 * kHour) << "skipped: standard";
  EXPECT_EQ(sydney.OffsetAtLocal(Unix(2030, 10, 6, 3)), 11 * kHour);
}

// A TZif file: version 0 (one block) or '2'/'3' (a 32-bit block, then the 64-bit one and the footer).
struct FileParts {
  // This is the raw version byte: the number 0, not the digit '0', marks a file with a single
  // block.
  char version = '2';
  // Ascending seconds since 1970, one entry for each entry of indices. The header takes its count
  // from this list alone, so lists of different length would shift everything that follows.
  std::vector<int64_t> times;
  // Each entry is the position in types of the offset that applies from the matching time on.
  std::vector<uint8_t> indices;
  std::vector<ZoneRules::Type> types;
  // Written only for files with a second block; it rules the time after the last transition.
  std::string footer;
};

// Appends the lowest bytes of the value with the most significant first, as the format requires:
// 3600 in four bytes is 00 00 0E 10. Negative numbers arrive already converted to unsigned, so
// their two's complement pattern is kept when it is cut to four bytes.
void Put(std::string& out, uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A header is 44 bytes long: the magic, the version, fifteen unused bytes and six counts of four
// bytes. The counts begin at byte 20 in the order UT/local indicators, standard/wall indicators,
// leap seconds, transitions, types and designation characters. The damage tests patch them by
// these positions, so the order must not change.
std::string Header(char version, size_t timecnt, size_t typecnt, size_t charcnt) {
  std::string h = "TZif";
  h += version;
  h += std::string(15, '\0');
  for (size_t count : {typecnt, typecnt, size_t{0}, timecnt, typecnt, charcnt}) Put(h, count, 4);
  return h;
}

// The order of the parts is fixed by the format and nothing in the data marks where one ends, so
// it must match the counts in the header. The leap second count is zero, hence no bytes are
// written for them between the designations and the indicators.
std::string Block(const FileParts& p, int time_bytes) {
  std::string b;
  for (int64_t t : p.times) Put(b, static_cast<uint64_t>(t), time_bytes);
  for (uint8_t i : p.indices) b += static_cast<char>(i);
  for (const auto& type : p.types) {
    // A type record takes six bytes: the offset, the daylight flag and the position of its name.
    // That position is 0 throughout, the start of the one shared name.
    Put(b, static_cast<uint32_t>(type.offset), 4);
    b += static_cast<char>(type.dst ? 1 : 0);
    b += '\0';
  }
  b += "ZZZ";  // the designations: one for every type
  b += '\0';
  // Two bytes for each type, because the header announces one indicator of either kind per type.
  b += std::string(p.types.size() * 2, '\0');  // standard/wall and UT/local indicators
  return b;
}

// The first block stores times in four bytes and the second repeats them in eight. The count of 4
// passed to Header covers "ZZZ" and its closing NUL, so the name in Block and this number have to
// change together.
std::string Build(const FileParts& p) {
  std::string out = Header(p.version, p.times.size(), p.types.size(), 4) + Block(p, 4);
  if (p.version == 0) return out;
  return out + Header(p.version, p.times.size(), p.types.size(), 4) + Block(p, 8) + "\n" + p.footer + "\n";
}

FileParts Sample() {
  FileParts p;
  // The year 1910 is -1,893,456,000 seconds, still above the 32-bit minimum, so both blocks can
  // hold the same times.
  p.times = {Unix(1910, 1, 1), Unix(2000, 3, 26, 1), Unix(2000, 10, 29, 1)};  // within 32 bits
  // Type 0 applies only before 1910, since no transition names it. Summer time is type 2, and the
  // last entry returns to type 1.
  p.indices = {1, 2, 1};
  p.types = {{3208, false}, {3600, false}, {7200, true}};
  p.footer = "CET-1CEST,M3.5.0,M10.5.0/3";
  return p;
}

TEST(TzifTest, ReadsTransitionsTypesAndTheFooter) {
  const ZoneRules rules = ParseTzif(Build(Sample()));
  EXPECT_EQ(rules.AtUtc(Unix(1850, 1, 1)).offset, 3208) << "before the first change: the first type";
  EXPECT_EQ(rules.AtUtc(Unix(1909, 12, 31, 23, 59, 59)).offset, 3208);
  EXPECT_EQ(rules.AtUtc(Unix(1910, 1, 1)).offset, kHour);
  EXPECT_EQ(rules.AtUtc(Unix(2000, 7, 1)).offset, 2 * kHour);
  EXPECT_TRUE(rules.AtUtc(Unix(2000, 7, 1)).dst);
  EXPECT_EQ(rules.AtUtc(Unix(2030, 7, 1)).offset, 2 * kHour) << "after the last change: the footer";
  EXPECT_EQ(rules.AtUtc(Unix(2030, 12, 1)).offset, kHour);

  FileParts v1 = Sample();
  v1.version = 0;
  // The same July date gives two hours through the footer above and one hour here, because without
  // a footer the type of the last transition stays in force.
  const ZoneRules old = ParseTzif(Build(v1));
  EXPECT_FALSE(old.footer) << "version 1 has none";
  EXPECT_EQ(old.AtUtc(Unix(2030, 7, 1)).offset, kHour) << "the last type holds";
}

TEST(TzifTest, DamagedFilesAreRefusedNeverMisread) {
  const std::string good = Build(Sample());
  const ZoneRules whole = ParseTzif(good);
  // Cut anywhere: refused, except in the footer, which is then ignored.
  for (size_t n = 0; n < good.size(); ++n) {
    try {
      const ZoneRules cut = ParseTzif(good.substr(0, n));
      EXPECT_EQ(cut.transitions, whole.transitions) << n;
      EXPECT_FALSE(cut.footer) << n;
    } catch (const engine::ArgumentException&) {
    }
  }
  // Overwrites four bytes in a copy of the good file and leaves its length alone, so a raised
  // count points past the data that is really there.
  const auto patched = [&](size_t at, uint32_t value) {
    std::string bytes = good;
    std::string be;
    Put(be, value, 4);
    bytes.replace(at, 4, be);
    return bytes;
  };
  // The position of the second header: 44 bytes of header and 43 of block put it at 87. Adding 32
  // reaches its transition count, 36 its type count and 40 its designation count.
  const size_t second = Header('2', 3, 3, 4).size() + Block(Sample(), 4).size();
  FileParts bad_index = Sample();
  // With three types the valid positions are 0 to 2, so 3 is the first one out of range.
  bad_index.indices[1] = 3;
  FileParts unordered = Sample();
  // Swapping the two changes of 2000 puts October before March, while the indices and all counts
  // remain valid.
  std::swap(unordered.times[1], unordered.times[2]);
  FileParts wide_offset = Sample();
  // 26 hours are 93,600 seconds, so this value lies just beyond the limit and still fits the
  // four-byte field.
  wide_offset.types[0].offset = 100000;
  FileParts no_types = Sample();
  no_types.types.clear();
  no_types.indices = {0, 0, 0};
  const struct {
    const char* what;
    std::string bytes;
  } damaged[] = {
      {"empty", ""},
      {"wrong magic", "TZjf" + good.substr(4)},
      {"a text file", std::string("# tzdb zone descriptions\nZone Europe/Berlin 0:53:28 - LMT 1893 Apr\n") +
                          std::string(100, ' ')},
      {"huge transition count", patched(second + 32, 0xFFFFFFFF)},
      {"huge type count", patched(second + 36, 0x7FFFFFFF)},
      {"huge designation count", patched(second + 40, 0xFFFFFFF0)},
      {"huge leap second count", patched(second + 28, 0x10000000)},
      {"huge count in the first block", patched(32, 0xFFFFFFFF)},
      {"indicator counts unlike the type count", patched(second + 20, 2)},
      {"a transition naming no type", Build(bad_index)},
      {"unordered transitions", Build(unordered)},
      {"an offset past 26 hours", Build(wide_offset)},
      {"no types", Build(no_types)},
      {"the second header damaged", good.substr(0, second) + "XXXX" + good.substr(second + 4)},
  };
  // One exception type covers every kind of damage, so callers need to catch nothing else for a
  // file that cannot be read.
  for (const auto& d : damaged) EXPECT_THROW(ParseTzif(d.bytes), engine::ArgumentException) << d.what;
  // A footer that is no rule is ignored.
  FileParts junk = Sample();
  // An unreadable footer does not spoil the file: its transitions were read completely and remain
  // usable.
  junk.footer = "not a rule";
  EXPECT_FALSE(ParseTzif(Build(junk)).footer);
}

TEST(TzifTest, TheSystemsZoneFilesReadAndSurviveTruncation) {
  for (const char* id : {"Europe/Berlin", "America/Sao_Paulo", "Australia/Lord_Howe", "Etc/UTC"}) {
    std::ifstream in(std::string("/usr/share/zoneinfo/") + id, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened yields an empty string, so this also stops the test on a system
    // without zone files in that folder.
    ASSERT_FALSE(bytes.empty()) << id;
    const ZoneRules rules = ParseTzif(bytes);
    EXPECT_FALSE(rules.types.empty()) << id;
    // The outcome of a cut is left open here. What counts is that parsing, and a lookup in
    // whatever was parsed, either work or throw ArgumentException. The step of 7 keeps the number
    // of parses low.
    for (size_t n = 0; n < bytes.size(); n += 7) {
      try {
        (void)ParseTzif(bytes.substr(0, n)).AtUtc(Unix(2030, 1, 1));
      } catch (const engine::ArgumentException&) {
      }
    }
  }
}

// Sets or removes one environment variable for the length of a scope. An absent value means that
// the variable is unset, both for the new state and for the one to restore, so "unset" and "empty"
// stay distinct.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    // The old value must be copied before Set runs, which replaces it and may invalidate the
    // pointer from getenv.
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnv() { Set(old_); }

 private:
  void Set(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // Only the pointer is kept, so the name has to outlive the object; the callers pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

// Each test gets a fresh zone folder and two files beside it, with TZDIR naming the folder. The
// process id in the folder name keeps test processes that run at the same time apart.
class ZoneFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("zorva-zones-" + std::to_string(::getpid()));
    fs::create_directories(folder_ / "Test");
    // A zone without any transition: its fixed offset comes from the one type and, in agreement,
    // from the footer.
    FileParts three;
    three.times = {};
    three.indices = {};
    three.types = {{3 * kHour, false}};
    three.footer = "<+03>-3";
    Write("Test/Three", Build(three));
    Write("Test/Sample", Build(Sample()));
    // The file begins with the right magic and version but is shorter than a header, so it exists
    // and can be opened yet fails in the reader.
    Write("Test/Bad", "TZif2 but nothing after");
    // The file lies next to the folder, not in it, so no id relative to TZDIR can name it and only
    // an absolute path leads there.
    std::ofstream(Elsewhere("Three"), std::ios::binary) << Build(three);
    std::ofstream(Elsewhere("Bad"), std::ios::binary) << "TZif2 but nothing after";
    tzdir_.emplace("TZDIR", folder_.string());
  }
  void TearDown() override {
    // TZDIR is restored before the folder disappears, so the variable does not point at a deleted
    // place.
    tzdir_.reset();
    fs::remove_all(folder_);
    fs::remove(Elsewhere("Three"));
    fs::remove(Elsewhere("Bad"));
  }
  // A zone file outside the zone folder.
  std::string Elsewhere(const std::string& name) const { return folder_.string() + "-" + name; }
  // The temporary stream closes at the end of the statement, which puts the bytes on disk before a
  // test reads them. Parent folders are not created here, so a name may use only the "Test" folder
  // made in SetUp.
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }

  fs::path folder_;
  // Optional because the folder name is known only once SetUp has run, and because TearDown has to
  // end it at a chosen moment.
  std::optional<ScopedEnv> tzdir_;
};

TEST_F(ZoneFolderTest, ZonesComeFromTheFolderTzdirNames) {
  const TimeZone three = TimeZone::FromId("Test/Three");
  EXPECT_EQ(three.Id(), "Test/Three");
  EXPECT_EQ(three.UtcOffsetAtUtc(DateTime(2026, 1, 1).Ticks()), TimeSpan(3, 0, 0));
  EXPECT_EQ(TimeZone::FromId("Test/Sample").UtcOffsetAtUtc(DateTime(2030, 7, 1).Ticks()), TimeSpan(2, 0, 0));
  EXPECT_THROW(TimeZone::FromId("Europe/Berlin"), engine::ArgumentException) << "only the named folder";
  // Several of these, such as "./Test/Three", "Test//Three" and "Test/../Test/Three", would lead
  // the file system to the good file. They must be refused for their spelling, before or
  // regardless of any attempt to open them.
  for (const char* bad : {"Test/Bad", "Test", "Test/Missing", "/etc/passwd", "Test/../Test/Three", "Test//Three",
                          "Test/Three/", "Test\\Three", "Test/Three ", "./Test/Three", "Test/Thr\xC3\xA9"}) {
    EXPECT_THROW(TimeZone::FromId(bad), engine::ArgumentException) << bad;
  }
}

TEST_F(ZoneFolderTest, TheTzVariableNamesAZoneAPathOrARule) {
  // A date in July shows that the daylight half of the Berlin rule is applied: its standard offset
  // alone would give one hour instead of two.
  const int64_t july = DateTime(2030, 7, 1).Ticks();
  // A leading colon is dropped from the id. An absolute path into the zone folder is shortened to
  // the id of its zone, while a path elsewhere stays whole. A rule serves as its own id, except
  // that "UTC0" is reported as Etc/UTC.
  const struct {
    std::string tz;
    std::string id;
    TimeSpan offset;
  } cases[] = {
      {"Test/Three", "Test/Three", TimeSpan(3, 0, 0)},
      {":Test/Three", "Test/Three", TimeSpan(3, 0, 0)},
      {folder_.string() + "/Test/Three", "Test/Three", TimeSpan(3, 0, 0)},
      {"CET-1CEST,M3.5.0,M10.5.0/3", "CET-1CEST,M3.5.0,M10.5.0/3", TimeSpan(2, 0, 0)},
      {"<+0545>-5:45", "<+0545>-5:45", TimeSpan(5, 45, 0)},
      {":" + Elsewhere("Three"), Elsewhere("Three"), TimeSpan(3, 0, 0)},
      {Elsewhere("Bad"), "Etc/UTC", TimeSpan::Zero()},
      // Nothing readable: UTC, as the C library reads it.
      {"Test/Bad", "Etc/UTC", TimeSpan::Zero()},
      {"Nowhere/Zone", "Etc/UTC", TimeSpan::Zero()},
      {"", "Etc/UTC", TimeSpan::Zero()},
      {"UTC0", "Etc/UTC", TimeSpan::Zero()},
  };
  for (const auto& c : cases) {
    // The variable is restored at the end of each pass, and TZDIR from the fixture stays set
    // throughout.
    ScopedEnv tz("TZ", c.tz);
    const TimeZone zone = TimeZone::System();
    EXPECT_EQ(zone.Id(), c.id) << c.tz;
    EXPECT_EQ(zone.UtcOffsetAtUtc(july), c.offset) << c.tz;
  }
}

// This test does without the fixture because it needs the zone files of the system. The old name
// keeps its own id, so comparing ids would not show that both names mean the same zone; the
// offsets have to be compared.
TEST(TimeZoneLinkTest, ALinkReadsItsTargetAndKeepsItsId) {
  const TimeZone calcutta = TimeZone::FromId("Asia/Calcutta");
  const TimeZone kolkata = TimeZone::FromId("Asia/Kolkata");
  EXPECT_EQ(calcutta.Id(), "Asia/Calcutta");
  // The years reach from before the modern offset to today and include the war years in which
  // India changed its clocks, where different data would show.
  for (int year : {1900, 1942, 1945, 2024}) {
    const int64_t t = DateTime(year, 6, 1).Ticks();
    EXPECT_EQ(calcutta.UtcOffsetAtUtc(t), kolkata.UtcOffsetAtUtc(t)) << year;
  }
}

}  // namespace
