// TimeZone (the system's zone files) against ICU's zone data: the offsets at instants on both sides of
// every change in many zones (clocks forward and back, the southern hemisphere, half-hour and 45-minute
// zones, zones that moved their base offset), at the local times in and around each skipped or repeated
// hour, and far in the past and future, where the files' footer rules take over.
// ICU 72 ships the 2022e data: the changes the zones made since (and history corrected since: the
// Portugal before 1996, Iran in 1978) lie outside the compared years.
#include <gtest/gtest.h>
#include <unicode/basictz.h>
#include <unicode/timezone.h>
#include <unicode/tzrule.h>
#include <unicode/tztrans.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/text/date_time.h"
#include "engine/text/time_zone.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using engine::TimeZone;

constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr int64_t kMsPerHour = 3'600'000;

int64_t TicksOf(UDate ms) { return kUnixEpochTicks + static_cast<int64_t>(ms) * TimeSpan::TicksPerMillisecond; }
UDate MsOfYear(int year) {
  return static_cast<UDate>((DateTime(year, 1, 1).Ticks() - kUnixEpochTicks) / TimeSpan::TicksPerMillisecond);
}

struct IcuZone {
  explicit IcuZone(const std::string& id)
      : zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id))),
        basic(dynamic_cast<icu::BasicTimeZone*>(zone.get())) {}

  int64_t AtUtc(UDate ms) const {
    UErrorCode status = U_ZERO_ERROR;
    int32_t raw = 0, dst = 0;
    zone->getOffset(ms, false, raw, dst, status);
    return (static_cast<int64_t>(raw) + dst) * TimeSpan::TicksPerMillisecond;
  }
  int64_t AtLocal(UDate ms) const {
    UErrorCode status = U_ZERO_ERROR;
    int32_t raw = 0, dst = 0;
    basic->getOffsetFromLocal(ms, UCAL_TZ_LOCAL_STANDARD_FORMER, UCAL_TZ_LOCAL_STANDARD_LATTER, raw, dst, status);
    return (static_cast<int64_t>(raw) + dst) * TimeSpan::TicksPerMillisecond;
  }

  std::unique_ptr<icu::TimeZone> zone;
  icu::BasicTimeZone* basic;
};

struct Range {
  const char* zone;
  int from_year, to_year;
  bool local;  // false where ICU's data calls the other half of the year daylight time (negative DST)
};

// The mismatches of one zone over ICU's transitions in [from_year, to_year).
std::vector<std::string> Compare(const Range& r, int* transitions) {
  const IcuZone icu(r.zone);
  const TimeZone ours = TimeZone::FromId(r.zone);
  std::vector<std::string> out;
  const auto check = [&](const char* what, UDate ms, int64_t expected, TimeSpan got) {
    if (got.Ticks() == expected || out.size() >= 8) return;
    out.push_back(std::string(r.zone) + " " + what + " " + DateTime::FromTicks(TicksOf(ms)).ToIsoString(TimeZone::Utc()) +
                  ": ICU " + std::to_string(expected / TimeSpan::TicksPerSecond) + " s, ours " +
                  std::to_string(got.Ticks() / TimeSpan::TicksPerSecond) + " s");
  };
  // Before the first change: local mean time or the zone's first offset.
  for (int year : {1, 1000, 1800}) {
    check("at", MsOfYear(year), icu.AtUtc(MsOfYear(year)), ours.UtcOffsetAtUtc(TicksOf(MsOfYear(year))));
  }
  icu::TimeZoneTransition transition;
  UDate at = MsOfYear(r.from_year);
  const UDate end = MsOfYear(r.to_year);
  while (icu.basic->getNextTransition(at, false, transition) && transition.getTime() < end) {
    at = transition.getTime();
    ++*transitions;
    for (UDate ms : {at - 1000, at, at + 1000, at + 86'400'000}) {
      check("at", ms, icu.AtUtc(ms), ours.UtcOffsetAtUtc(TicksOf(ms)));
    }
    if (!r.local) continue;
    const double before = transition.getFrom()->getRawOffset() + transition.getFrom()->getDSTSavings();
    const double after = transition.getTo()->getRawOffset() + transition.getTo()->getDSTSavings();
    const double low = std::min(before, after), high = std::max(before, after);
    for (double local : {at + low - 1000, at + low, at + (low + high) / 2, at + high - 1000, at + high,
                         at + before - kMsPerHour, at + after + kMsPerHour}) {
      check("local", local, icu.AtLocal(local), ours.UtcOffsetAtLocal(TicksOf(local)));
    }
  }
  return out;
}

TEST(TimeZoneIcuTest, OffsetsAgreeWithIcuAroundEveryChange) {
  const Range ranges[] = {
      // Northern hemisphere, clocks forward in spring and back in autumn.
      {"Europe/Berlin", 1890, 2023, true},      {"Europe/London", 1890, 2023, true},
      {"Europe/Paris", 1890, 2023, true},       {"Europe/Madrid", 1890, 2023, true},
      {"Europe/Rome", 1890, 2023, true},        {"Europe/Athens", 1890, 2023, true},
      {"America/New_York", 1880, 2023, true},   {"America/Chicago", 1880, 2023, true},
      {"America/Denver", 1880, 2023, true},     {"America/Los_Angeles", 1880, 2023, true},
      {"America/Anchorage", 1860, 2023, true},  {"America/Adak", 1860, 2023, true},
      {"America/Halifax", 1880, 2023, true},    {"America/St_Johns", 1880, 2023, true},
      {"America/Havana", 1880, 2023, true},     {"Atlantic/Azores", 1996, 2023, true},
      {"Asia/Jerusalem", 1880, 2023, true},     {"Asia/Tehran", 1979, 2023, true},
      {"Asia/Calcutta", 1850, 2023, true},      {"Asia/Kathmandu", 1890, 2023, true},
      // Southern hemisphere: daylight time spans the new year.
      {"Australia/Sydney", 1890, 2023, true},   {"Australia/Adelaide", 1890, 2023, true},
      {"Australia/Lord_Howe", 1890, 2023, true}, {"Australia/Eucla", 1890, 2023, true},
      {"Pacific/Auckland", 1860, 2023, true},   {"Pacific/Chatham", 1900, 2023, true},
      {"America/Santiago", 1890, 2023, true},   {"America/Sao_Paulo", 1910, 2023, true},
      {"America/Montevideo", 1900, 2023, true}, {"America/Asuncion", 1900, 2023, true},
      {"Pacific/Norfolk", 1900, 2023, true},
      // Zones that moved their base offset (Samoa skipped a day, Kiritimati a whole one too).
      {"Europe/Moscow", 1880, 2023, true},      {"Europe/Istanbul", 1880, 2023, true},
      {"Europe/Volgograd", 1920, 2023, true},   {"Europe/Minsk", 1880, 2023, true},
      {"Europe/Kyiv", 1880, 2023, true},        {"Asia/Pyongyang", 1900, 2023, true},
      {"America/Caracas", 1890, 2023, true},    {"Pacific/Apia", 1890, 2023, true},
      {"Pacific/Kiritimati", 1900, 2023, true}, {"Asia/Kamchatka", 1920, 2023, true},
      {"Asia/Yekaterinburg", 1910, 2023, true}, {"Asia/Shanghai", 1900, 2023, true},
      {"Asia/Tokyo", 1880, 2023, true},         {"Africa/Juba", 1930, 2023, true},
      {"Antarctica/Troll", 2005, 2023, true},   {"Etc/GMT+5", 1900, 2023, true},
      {"Etc/GMT-14", 1900, 2023, true},
      // ICU's data calls these zones' winter standard and their summer daylight time; the files the
      // other way round. The offsets at instants agree, the reading of a repeated hour need not.
      {"Europe/Dublin", 1880, 2023, false},     {"Africa/Windhoek", 1890, 2023, false},
      // Far future: the footer rule against ICU's final rule, in both hemispheres.
      {"Europe/Berlin", 2023, 2040, true},      {"Europe/Berlin", 9990, 9999, true},
      {"America/New_York", 2023, 2040, true},   {"America/New_York", 2399, 2401, true},
      {"Australia/Sydney", 2023, 2040, true},   {"Australia/Sydney", 9990, 9999, true},
      {"Australia/Lord_Howe", 2023, 2040, true}, {"Pacific/Chatham", 2023, 2040, true},
      {"America/Santiago", 2023, 2040, true},   {"Asia/Jerusalem", 2023, 2040, true},
      {"Antarctica/Troll", 2023, 2040, true},   {"Atlantic/Azores", 2023, 2040, true},
      {"America/St_Johns", 2023, 2040, true},   {"America/Havana", 2023, 2040, true},
  };
  int transitions = 0;
  std::vector<std::string> mismatches;
  for (const Range& r : ranges) {
    for (std::string& m : Compare(r, &transitions)) mismatches.push_back(std::move(m));
  }
  EXPECT_GT(transitions, 3000) << "the ranges hold the changes they are meant to";
  EXPECT_EQ(mismatches, std::vector<std::string>());
}

}  // namespace
