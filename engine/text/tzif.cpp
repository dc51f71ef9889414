// TZif (RFC 8536) and POSIX TZ rules. Queries clamp their instants to about +-300,000 years, far past
// anything a date-time holds, so that no arithmetic on a hostile file's transitions can overflow.
#include "engine/text/tzif.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/core/exception.h"

namespace engine::tzif {

namespace {

// Turns compiled zone files and POSIX rule strings into a ZoneRules and answers offset queries
// from it. ParseTzif walks the bytes with one forward cursor, so its reads must keep the format's
// order, and it hands the footer text to the same reader that ParsePosixRule uses. AtUtc finds the
// stored transition by binary search and turns to the footer rule past the last one. OffsetAtLocal
// builds on it: it gathers the changes near a local time, asks AtUtc on both sides of each, and
// decides which of them that local time has already passed.
constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kClamp = 10'000'000'000'000;  // seconds, about 317,000 years
// The widest offsets RFC 8536 allows (-24:59:59 to +25:59:59).
constexpr int32_t kMinOffset = -89999;
constexpr int32_t kMaxOffset = 93599;

int64_t Clamp(int64_t t) { return std::clamp(t, -kClamp, kClamp); }

// Rounds towards minus infinity, where C++ division rounds towards zero: -1 / 86400 gives 0, but
// the second before 1970 belongs to day -1. b must not be zero.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, so that a leap day is the last day of its year; January and
  // February belong to the year before.
  y -= m <= 2 ? 1 : 0;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  // The days before each month, with March as month 0: April gives (153 * 1 + 2) / 5 = 31.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days, and 719468 is the day number of 1970-01-01 counted from March 1 of
  // year 0, so that date comes out as 0.
  return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, keeping only the year. It accepts negative day numbers, since the
// era is floored.
int64_t YearFromDays(int64_t z) {
  z += 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  // Takes the leap days passed so far out of the day count, so that dividing by 365 gives the
  // right year even on the last day of a leap year.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Undoes the March-based year: January and February go back to the next calendar year.
  return yoe + era * 400 + (m <= 2 ? 1 : 0);
}

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int MonthLength(int64_t y, int m) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[static_cast<size_t>(m - 1)];
}

// Days since 1970-01-01 of the rule's day in `year`.
int64_t DayOf(const RuleDay& r, int64_t year) {
  const int64_t jan1 = DaysFromCivil(year, 1, 1);
  switch (r.kind) {
    case RuleDay::Kind::Julian1:
      // Day 60 is March 1 in this form in every year, so from there on a leap year needs one more
      // day to step over February 29.
      return jan1 + r.day - 1 + (IsLeap(year) && r.day >= 60 ? 1 : 0);
    case RuleDay::Kind::Julian0:
      // Zero-based and counting February 29, so 365 in a common year lands on January 1 of the
      // next.
      return jan1 + r.day;
    case RuleDay::Kind::MonthWeekDay:
      break;
  }
  const int64_t first = DaysFromCivil(year, r.month, 1);
  // The remainder is negative before 1970; adding 7 keeps the weekday within 0 to 6.
  const int first_weekday = static_cast<int>(((first % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
  // The first such weekday of the month, moved on by whole weeks, then back while it is past the
  // month's end. For M10.5.0 in 2025, October 1 is a Wednesday (3), so 1 + 4 + 28 = 33, which
  // steps back to the 26th, the last Sunday.
  int day = 1 + (r.weekday - first_weekday + 7) % 7 + (r.week - 1) * 7;
  while (day > MonthLength(year, r.month)) day -= 7;
  return first + day - 1;
}

// A POSIX rule string, read left to right.
class RuleReader {
 public:
  explicit RuleReader(std::string_view text) : s_(text) {}

  // Each part is required or optional by its place; the first one that does not fit ends the
  // reading with nullopt, and no part is tried again another way.
  std::optional<PosixRule> Read() {
    PosixRule rule;
    int32_t offset = 0;
    if (!Name() || !Hms(24, offset)) return std::nullopt;
    // POSIX counts offsets west of UTC as positive: "CET-1" reads as -3600 and is stored as +3600.
    rule.std_offset = -offset;
    if (AtEnd()) return rule;
    if (!Name()) return std::nullopt;
    rule.has_dst = true;
    // Daylight time is an hour ahead unless the string gives its own offset, so "CET-1CEST" has
    // 7200.
    rule.dst_offset = rule.std_offset + 3600;
    if (!AtEnd() && Peek() != ',') {
      if (!Hms(24, offset)) return std::nullopt;
      rule.dst_offset = -offset;
    }
    if (AtEnd()) {
      // No dates: the United States' rules, as the C library takes them.
      rule.start = {RuleDay::Kind::MonthWeekDay, 0, 3, 2, 0, 7200};
      rule.end = {RuleDay::Kind::MonthWeekDay, 0, 11, 1, 0, 7200};
      return rule;
    }
    if (!Take(',') || !Day(rule.start) || !Take(',') || !Day(rule.end) || !AtEnd()) return std::nullopt;
    return rule;
  }

 private:
  bool AtEnd() const { return i_ >= s_.size(); }
  // Gives NUL at the end, so Take and the digit tests fail there without a bounds check of their
  // own.
  char Peek() const { return AtEnd() ? '\0' : s_[i_]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++i_;
    return true;
  }
  static bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  // "CET" or "<+0530>": three or more letters, or quoted letters, digits and signs.
  bool Name() {
    const size_t start = i_;
    if (Take('<')) {
      while (!AtEnd() && (IsAlpha(Peek()) || IsDigit(Peek()) || Peek() == '+' || Peek() == '-')) ++i_;
      // Counts the characters between the brackets, so it must be taken before the closing one is
      // consumed.
      const size_t length = i_ - start - 1;
      return Take('>') && length >= 3;
    }
    while (!AtEnd() && IsAlpha(Peek())) ++i_;
    return i_ - start >= 3;
  }

  bool Number(int max, int& out) {
    if (!IsDigit(Peek())) return false;
    out = 0;
    while (IsDigit(Peek())) {
      out = out * 10 + (s_[i_++] - '0');
      // Checking after each digit keeps the value small, so a long run of digits is refused before
      // it can overflow.
      if (out > max) return false;
    }
    return true;
  }

  // [+-]hh[:mm[:ss]]
  bool Hms(int max_hours, int32_t& out) {
    // The sign is kept apart because it covers the minutes and seconds too: "-0:30" must give
    // -1800, though its hour is zero.
    int sign = 1;
    if (Take('-')) {
      sign = -1;
    } else {
      Take('+');
    }
    int h = 0, m = 0, sec = 0;
    if (!Number(max_hours, h)) return false;
    if (Take(':')) {
      if (!Number(59, m)) return false;
      if (Take(':') && !Number(59, sec)) return false;
    }
    out = sign * (h * 3600 + m * 60 + sec);
    return true;
  }

  bool Day(RuleDay& day) {
    if (Take('J')) {
      day.kind = RuleDay::Kind::Julian1;
      if (!Number(365, day.day) || day.day < 1) return false;
    } else if (Take('M')) {
      day.kind = RuleDay::Kind::MonthWeekDay;
      if (!Number(12, day.month) || day.month < 1 || !Take('.') || !Number(5, day.week) || day.week < 1 ||
          !Take('.') || !Number(6, day.weekday)) {
        return false;
      }
    } else {
      day.kind = RuleDay::Kind::Julian0;
      if (!Number(365, day.day)) return false;
    }
    day.time = 7200;
    // The time may be up to 167 hours either way, which can move the change into another day or
    // even another year.
    if (Take('/')) return Hms(167, day.time);
    return true;
  }

  std::string_view s_;
  size_t i_ = 0;
};

// Big-endian reads over the file's bytes, each checked against its length.
class Bytes {
 public:
  explicit Bytes(std::string_view data) : d_(data) {}
  size_t Left() const { return d_.size() - i_; }
  void Need(uint64_t n) const {
    // Compares with what is left instead of adding n to the position, so a huge count cannot wrap
    // round.
    if (n > Left()) throw ArgumentException("TZif: the file ends early");
  }
  // The result points into the caller's bytes; nothing is copied.
  std::string_view Take(size_t n) {
    Need(n);
    std::string_view out = d_.substr(i_, n);
    i_ += n;
    return out;
  }
  uint8_t U8() { return static_cast<uint8_t>(Take(1)[0]); }
  uint32_t U32() {
    const std::string_view b = Take(4);
    uint32_t v = 0;
    // The cast to unsigned matters: a char of 0xFF could otherwise be sign-extended and overwrite
    // the bytes already gathered.
    for (char c : b) v = (v << 8) | static_cast<uint8_t>(c);
    return v;
  }
  int64_t I64() {
    const std::string_view b = Take(8);
    uint64_t v = 0;
    for (char c : b) v = (v << 8) | static_cast<uint8_t>(c);
    return static_cast<int64_t>(v);
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }

 private:
  std::string_view d_;
  size_t i_ = 0;
};

struct Header {
  char version = 0;
  uint32_t isutcnt = 0, isstdcnt = 0, leapcnt = 0, timecnt = 0, typecnt = 0, charcnt = 0;
};

Header ReadHeader(Bytes& in) {
  // 4 bytes of magic, 1 of version, 15 passed over and six 4-byte counts make 44, so no later read
  // in this function can run short.
  if (in.Left() < 44 || in.Take(4) != "TZif") throw ArgumentException("TZif: not a zone file");
  Header h;
  h.version = static_cast<char>(in.U8());
  in.Take(15);
  h.isutcnt = in.U32();
  h.isstdcnt = in.U32();
  h.leapcnt = in.U32();
  h.timecnt = in.U32();
  h.typecnt = in.U32();
  h.charcnt = in.U32();
  // A transition names its type with one byte, hence at most 256, and ZoneRules needs at least
  // one. The two indicator lists are either absent or have one entry per type.
  if (h.typecnt == 0 || h.typecnt > 256 || (h.isutcnt != 0 && h.isutcnt != h.typecnt) ||
      (h.isstdcnt != 0 && h.isstdcnt != h.typecnt)) {
    throw ArgumentException("TZif: inconsistent counts");
  }
  return h;
}

// Computed in 64 bits, as the counts come from the file. With 2 transitions, 2 types and 8 name
// characters, 4-byte times give 8 + 2 + 12 + 8 = 30 bytes.
uint64_t BlockSize(const Header& h, uint64_t time_size) {
  return h.timecnt * time_size + h.timecnt + h.typecnt * 6ull + h.charcnt + h.leapcnt * (time_size + 4) +
         h.isstdcnt + h.isutcnt;
}

ZoneRules ReadBlock(Bytes& in, const Header& h, bool wide) {
  in.Need(BlockSize(h, wide ? 8 : 4));  // before anything is reserved: counts cannot outgrow the file
  ZoneRules rules;
  rules.transitions.reserve(h.timecnt);
  for (uint32_t i = 0; i < h.timecnt; ++i) {
    const int64_t t = wide ? in.I64() : in.I32();
    // Equal times are refused too: the binary searches in AtUtc and OffsetAtLocal rely on this
    // order.
    if (!rules.transitions.empty() && t <= rules.transitions.back())
      throw ArgumentException("TZif: transitions out of order");
    rules.transitions.push_back(t);
  }
  rules.transition_types.reserve(h.timecnt);
  for (uint32_t i = 0; i < h.timecnt; ++i) {
    const uint8_t type = in.U8();
    // Checked once here, so AtUtc can index types without a test.
    if (type >= h.typecnt) throw ArgumentException("TZif: a transition names no type");
    rules.transition_types.push_back(type);
  }
  for (uint32_t i = 0; i < h.typecnt; ++i) {
    ZoneRules::Type type;
    type.offset = in.I32();
    const uint8_t dst = in.U8();
    const uint8_t designation = in.U8();
    // The name index is checked but not kept, as only offsets and daylight flags are used.
    if (type.offset < kMinOffset || type.offset > kMaxOffset || dst > 1 || designation >= h.charcnt)
      throw ArgumentException("TZif: a malformed time type");
    type.dst = dst == 1;
    rules.types.push_back(type);
  }
  in.Take(h.charcnt);
  in.Take(h.leapcnt * (wide ? 12ull : 8ull));  // leap seconds: not applied (the zone files carry none)
  in.Take(h.isstdcnt);
  in.Take(h.isutcnt);
  return rules;
}

}  // namespace

// Each change is turned to UTC with the offset in force just before it. For
// "CET-1CEST,M3.5.0,M10.5.0/3", 02:00 less one hour and 03:00 less two both give 01:00 UTC. The
// end comes first in zones whose daylight time spans New Year.
std::pair<int64_t, int64_t> PosixRule::Changes(int64_t year) const {
  return {DayOf(start, year) * kSecondsPerDay + start.time - std_offset,
          DayOf(end, year) * kSecondsPerDay + end.time - dst_offset};
}

std::pair<int32_t, bool> PosixRule::At(int64_t utc) const {
  if (!has_dst) return {std_offset, false};
  utc = Clamp(utc);
  // The year is taken in local standard time: at +1, 23:30 UTC on December 31 is already next
  // year.
  const int64_t year = YearFromDays(FloorDiv(utc + std_offset, kSecondsPerDay));
  // The changes of the years around: a change's time may push it into the year before or after.
  struct Change {
    int64_t at;
    bool dst;
  };
  std::array<Change, 6> changes{};
  for (int k = 0; k < 3; ++k) {
    const auto [on, off] = Changes(year - 1 + k);
    changes[static_cast<size_t>(2 * k)] = {on, true};
    changes[static_cast<size_t>(2 * k + 1)] = {off, false};
  }
  // At one instant an end sorts before a start: a rule ending the year as the next one starts stays
  // in daylight time all year.
  std::sort(changes.begin(), changes.end(),
            [](const Change& a, const Change& b) { return a.at != b.at ? a.at < b.at : !a.dst && b.dst; });
  // Replays the changes in time order, so the last one at or before utc wins. Last year's are
  // needed because a start in October can still decide January.
  bool dst = false;
  for (const Change& c : changes) {
    if (c.at <= utc) dst = c.dst;
  }
  return {dst ? dst_offset : std_offset, dst};
}

std::optional<PosixRule> ParsePosixRule(std::string_view text) { return RuleReader(text).Read(); }

ZoneRules::Type ZoneRules::AtUtc(int64_t utc) const {
  const auto from_footer = [&] {
    const auto [offset, dst] = footer->At(utc);
    return Type{offset, dst};
  };
  if (transitions.empty()) return footer ? from_footer() : types.front();
  if (utc < transitions.front()) return types.front();
  // upper_bound gives the first transition after utc, so the one before it is in force; the test
  // above ensures there is one.
  const size_t i = static_cast<size_t>(std::upper_bound(transitions.begin(), transitions.end(), utc) -
                                       transitions.begin()) - 1;
  // At the very instant of the last transition its stored type still answers; the footer takes
  // over one second later.
  if (i + 1 == transitions.size() && footer && utc > transitions.back()) return from_footer();
  return types[transition_types[i]];
}

int32_t ZoneRules::OffsetAtLocal(int64_t local) const {
  local = Clamp(local);
  // Only changes within a few days can decide: their local thresholds lie within a day of them.
  const int64_t from = local - 3 * kSecondsPerDay, to = local + 3 * kSecondsPerDay;
  std::vector<int64_t> candidates;
  for (auto it = std::lower_bound(transitions.begin(), transitions.end(), from);
       it != transitions.end() && *it <= to; ++it) {
    candidates.push_back(*it);
  }
  if (footer && footer->has_dst && (transitions.empty() || to > transitions.back())) {
    // One year wider on each side, since a change's time can carry it over New Year.
    const int64_t first_year = YearFromDays(FloorDiv(from, kSecondsPerDay)) - 1;
    const int64_t last_year = YearFromDays(FloorDiv(to, kSecondsPerDay)) + 1;
    for (int64_t year = first_year; year <= last_year; ++year) {
      const auto [on, off] = footer->Changes(year);
      for (const int64_t t : {on, off}) {
        // Footer changes count only after the last stored transition, so none is taken twice.
        if (t >= from && t <= to && (transitions.empty() || t > transitions.back())) candidates.push_back(t);
      }
    }
    std::sort(candidates.begin(), candidates.end());
  }
  int32_t offset = AtUtc(from - 1).offset;
  for (const int64_t t : candidates) {
    const Type before = AtUtc(t - 1), after = AtUtc(t);
    if (before.offset == after.offset && before.dst == after.dst) continue;
    const bool to_standard = before.dst && !after.dst;
    const bool to_daylight = !before.dst && after.dst;
    // The local time from which the new offset applies. Going from 3600 to 7200 at 01:00 UTC gives
    // 03:00, so a skipped 02:30 keeps 3600; going back at 01:00 UTC gives 02:00, so a repeated
    // 02:30 reads as 3600.
    int64_t threshold = 0;
    if (after.offset >= before.offset) {
      // Clocks go forward: the skipped hour is read with the standard offset, else the earlier one.
      threshold = t + (to_standard ? before.offset : after.offset);
    } else {
      // Clocks go back: the repeated hour is read with the standard offset, else the later one.
      threshold = t + (to_daylight ? before.offset : after.offset);
    }
    // No early exit: candidates are in ascending order, and a later change that has also passed
    // must override this one.
    if (local >= threshold) offset = after.offset;
  }
  return offset;
}

ZoneRules ParseTzif(std::string_view bytes) {
  Bytes in(bytes);
  const Header first = ReadHeader(in);
  if (first.version == 0) return ReadBlock(in, first, false);
  // Versioned files start with a block of 4-byte times, which is stepped over unread in favour of
  // the 8-byte one. Checking first ensures the size fits size_t before the cast.
  in.Need(BlockSize(first, 4));
  in.Take(static_cast<size_t>(BlockSize(first, 4)));
  const Header second = ReadHeader(in);
  ZoneRules rules = ReadBlock(in, second, true);
  // The footer: "\n<rule>\n". One that cannot be read is ignored: the last type then holds.
  const size_t left = in.Left();
  const std::string_view rest = in.Take(left);
  if (rest.size() >= 2 && rest.front() == '\n') {
    const size_t end = rest.find('\n', 1);
    if (end != std::string_view::npos && end > 1) rules.footer = ParsePosixRule(rest.substr(1, end - 1));
  }
  return rules;
}

ZoneRules FixedRules(int32_t offset) {
  ZoneRules rules;
  rules.types.push_back({offset, false});
  return rules;
}

// With no transitions, the footer answers for all time; the single standard type is there because
// types must not be empty.
ZoneRules RulesOf(const PosixRule& rule) {
  ZoneRules rules = FixedRules(rule.std_offset);
  if (rule.has_dst) rules.footer = rule;
  return rules;
}

}  // namespace engine::tzif
