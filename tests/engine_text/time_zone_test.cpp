// TimeZone: offsets at instants and at local times, including the hours skipped and repeated at clock
// changes (read as standard time, like .NET), unknown ids, the TZ-driven system zone, concurrent readers.
#include "engine/text/time_zone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/exception.h"
#include "engine/text/date_time.h"
#include "text_test_util.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using engine::TimeZone;

// These tests ask zones for their offset from UTC, once with an instant and once with a local
// clock reading, since only the second kind can be skipped or repeated at a clock change. They
// also check how ids are resolved, that the system zone is looked up from the TZ variable, and
// that several threads reading one zone get the same answers. The TZ tests change the environment
// of the whole process and rely on a scope object to put it back.
TimeSpan Hours(int h, int m = 0) { return TimeSpan(h, m, 0); }

TEST(TimeZoneTest, OffsetsAtLocalTimesIncludingClockChanges) {
  const struct {
    const char* zone;
    DateTime local;
    TimeSpan offset;
  } cases[] = {
      {"Europe/Berlin", DateTime(2026, 12, 22, 23, 5, 9), Hours(1)},
      {"Europe/Berlin", DateTime(2026, 7, 1, 12, 0, 0), Hours(2)},
      {"Europe/Berlin", DateTime(2024, 3, 31, 1, 59, 59), Hours(1)},
      {"Europe/Berlin", DateTime(2024, 3, 31, 2, 30, 0), Hours(1)},  // skipped: standard offset
      {"Europe/Berlin", DateTime(2024, 3, 31, 3, 0, 0), Hours(2)},
      {"Europe/Berlin", DateTime(2024, 10, 27, 1, 59, 0), Hours(2)},
      {"Europe/Berlin", DateTime(2024, 10, 27, 2, 30, 0), Hours(1)},  // repeated: standard offset
      {"Europe/Berlin", DateTime(2024, 10, 27, 3, 0, 0), Hours(1)},
      {"America/New_York", DateTime(2024, 1, 15), -Hours(5)},
      {"America/New_York", DateTime(2024, 3, 10, 2, 30, 0), -Hours(5)},  // skipped
      {"America/New_York", DateTime(2024, 11, 3, 1, 30, 0), -Hours(5)},  // repeated
      {"America/New_York", DateTime(2024, 7, 4), -Hours(4)},
      {"Asia/Kolkata", DateTime(2024, 5, 1, 8, 0, 0), Hours(5, 30)},
      {"Asia/Kolkata", DateTime(2024, 11, 1, 8, 0, 0), Hours(5, 30)},
      {"Etc/UTC", DateTime(2024, 7, 4), TimeSpan::Zero()},
  };
  // The ticks passed in are a local clock reading and not an instant. Formatting with UTC in the
  // message merely prints the reading unshifted.
  for (const auto& c : cases) {
    EXPECT_EQ(TimeZone::FromId(c.zone).UtcOffsetAtLocal(c.local.Ticks()), c.offset)
        << c.zone << " " << c.local.ToIsoString(TimeZone::Utc());
  }
}

TEST(TimeZoneTest, OffsetsAtInstantsAroundClockChanges) {
  const TimeZone berlin = TimeZone::FromId("Europe/Berlin");
  // Both readings fall into the repeated hour: 00:30 UTC is 02:30 summer time and 01:00 UTC is
  // 02:00 standard time. An instant is unambiguous, so the offset changes exactly at 01:00 UTC, in
  // autumn and in spring.
  EXPECT_EQ(berlin.UtcOffsetAtUtc(DateTime(2024, 10, 27, 0, 30, 0).Ticks()), Hours(2));
  EXPECT_EQ(berlin.UtcOffsetAtUtc(DateTime(2024, 10, 27, 1, 0, 0).Ticks()), Hours(1));
  EXPECT_EQ(berlin.UtcOffsetAtUtc(DateTime(2024, 3, 31, 0, 59, 59).Ticks()), Hours(1));
  EXPECT_EQ(berlin.UtcOffsetAtUtc(DateTime(2024, 3, 31, 1, 0, 0).Ticks()), Hours(2));
  // The first instant of the range must not trip ICU (a historical local mean time applies there).
  const TimeSpan lmt = berlin.UtcOffsetAtUtc(0);
  // Wide bounds are enough here; the check does not depend on the exact seconds of the historical
  // mean time.
  EXPECT_GT(lmt, TimeSpan::Zero());
  EXPECT_LT(lmt, Hours(2));
  EXPECT_EQ(TimeZone::Utc().UtcOffsetAtUtc(DateTime::MaxTicks), TimeSpan::Zero());
}

TEST(TimeZoneTest, IdsAndUnknownIds) {
  EXPECT_EQ(TimeZone::FromId("Europe/Berlin").Id(), "Europe/Berlin");
  EXPECT_EQ(TimeZone::Utc().Id(), "Etc/UTC");
  EXPECT_TRUE(TimeZone::Utc().IsUtc());
  EXPECT_TRUE(TimeZone::FromId("UTC").IsUtc());
  EXPECT_FALSE(TimeZone::FromId("Asia/Kolkata").IsUtc());
  EXPECT_EQ(TimeZone::FromId("Europe/Berlin"), TimeZone::FromId("Europe/Berlin"));
  // The list mixes unknown names with ids that are malformed or would climb out of a zone folder.
  // All of them must end in ArgumentException and not in a silent fall back to UTC.
  for (const char* bad : {"Nope/Nowhere", "", "Etc/Unknown", "Europe/Berlin\n", "../../etc/passwd"}) {
    EXPECT_THROW(TimeZone::FromId(bad), engine::ArgumentException) << bad;
  }
  const TimeZone copy = TimeZone::FromId("Asia/Kolkata");
  const TimeZone second = copy;  // copies share the zone
  EXPECT_EQ(second.UtcOffsetAtUtc(0), copy.UtcOffsetAtUtc(0));
}

// Sets TZ for the length of a scope and restores it on every way out, a failed assertion included.
// The environment belongs to the whole process, so no other thread should read or change it while
// an object of this class is created or destroyed.
class ScopedTz {
 public:
  explicit ScopedTz(const char* value) {
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", value, 1);
  }
  ~ScopedTz() {
    // An unset variable and an empty one are different states, so an absent old value is restored
    // by removing TZ.
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
  }

 private:
  std::optional<std::string> old_;
};

TEST(TimeZoneTest, SystemFollowsTheTzVariable) {
  {
    // System() is called anew in each block and must follow the current value. Keeping the first
    // zone for the whole process would make the later blocks fail.
    ScopedTz tz("Asia/Kolkata");
    EXPECT_EQ(TimeZone::System().Id(), "Asia/Kolkata");
    EXPECT_EQ(TimeZone::System().UtcOffsetAtUtc(DateTime(2024, 5, 1).Ticks()), Hours(5, 30));
  }
  {
    ScopedTz tz("America/New_York");
    EXPECT_EQ(TimeZone::System().Id(), "America/New_York");
  }
  {
    ScopedTz tz("UTC");
    EXPECT_TRUE(TimeZone::System().IsUtc());
  }
}

TEST(TimeZoneTest, ConcurrentReadersAgree) {
  const TimeZone berlin = TimeZone::FromId("Europe/Berlin");
  const int64_t start = DateTime(2020, 1, 1).Ticks();
  std::vector<int64_t> expected;
  // Steps of seven days over 2000 days give 286 samples, which cross the clock changes of more
  // than five years. The expected values are computed before any thread starts.
  for (int day = 0; day < 2000; day += 7) {
    expected.push_back(berlin.UtcOffsetAtLocal(start + day * TimeSpan::TicksPerDay).Ticks());
  }
  std::vector<std::thread> threads;
  // Each thread writes to its own element and the vector is not resized while they run, so the
  // counters need no lock.
  std::vector<int> mismatches(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      // Every thread works on its own copy, while the copies share the zone behind them; that
      // shared part is what the concurrent reads exercise.
      const TimeZone mine = berlin;
      for (int round = 0; round < 20; ++round) {
        size_t k = 0;
        for (int day = 0; day < 2000; day += 7, ++k) {
          if (mine.UtcOffsetAtLocal(start + day * TimeSpan::TicksPerDay).Ticks() != expected[k])
            ++mismatches[t];
        }
      }
    });
  }
  // The counters may be read only after all threads have been joined.
  for (auto& th : threads) th.join();
  EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

}  // namespace
