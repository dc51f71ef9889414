// TimeZone over ICU: OlsonTimeZone offsets at an instant and at a local wall-clock time.
#include "engine/text/time_zone.h"

#include <unicode/basictz.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <mutex>

#include "engine/core/exception.h"
#include "engine/text/text_detail.h"

namespace engine {

// ICU's const TimeZone methods do not mutate the zone (OlsonTimeZone initialises its rules once under
// ICU's own once-flag), so one immutable zone serves every thread.
struct TimeZone::Impl {
  std::unique_ptr<icu::TimeZone> zone;  // null for UTC
  const icu::BasicTimeZone* basic = nullptr;
  std::string id;
};

namespace {

// 1970-01-01 in ticks since 0001-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// Ticks to ICU's UDate (milliseconds since 1970), floored to the millisecond so local fractions do not
// cross a transition early.
UDate ToUDate(int64_t ticks) {
  int64_t ms = (ticks - kUnixEpochTicks) / TimeSpan::TicksPerMillisecond;
  if ((ticks - kUnixEpochTicks) % TimeSpan::TicksPerMillisecond < 0) --ms;
  return static_cast<UDate>(ms);
}

std::string IdOf(const icu::TimeZone& zone) {
  icu::UnicodeString id;
  zone.getID(id);
  std::string out;
  id.toUTF8String(out);
  return out;
}

std::shared_ptr<const TimeZone::Impl> MakeImpl(icu::TimeZone* adopted) {
  auto impl = std::make_shared<TimeZone::Impl>();
  impl->zone.reset(adopted);
  impl->basic = dynamic_cast<const icu::BasicTimeZone*>(adopted);
  impl->id = IdOf(*adopted);
  return impl;
}

const std::shared_ptr<const TimeZone::Impl>& UtcImpl() {
  static const std::shared_ptr<const TimeZone::Impl> utc = [] {
    auto impl = std::make_shared<TimeZone::Impl>();
    impl->id = "Etc/UTC";
    return impl;
  }();
  return utc;
}

bool IsUnknown(const icu::TimeZone& zone) {
  icu::UnicodeString id;
  zone.getID(id);
  return id == icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID, -1, US_INV);
}

}  // namespace

TimeZone TimeZone::Utc() { return TimeZone(UtcImpl()); }

TimeZone TimeZone::System() {
  // ICU's host-zone detection clears and refills a process-wide cache, so one caller at a time.
  static std::mutex mutex;
  std::unique_ptr<icu::TimeZone> host;
  {
    std::lock_guard lock(mutex);
    host.reset(icu::TimeZone::detectHostTimeZone());
  }
  if (!host || IsUnknown(*host)) return Utc();
  const std::string id = IdOf(*host);
  if (id == "Etc/UTC" || id == "UTC" || id == "Etc/GMT" || id == "GMT") return Utc();
  return TimeZone(MakeImpl(host.release()));
}

TimeZone TimeZone::FromId(std::string_view iana_id) {
  if (iana_id == "Etc/UTC" || iana_id == "UTC") return Utc();
  if (iana_id.empty() || iana_id.size() > 128) {
    throw ArgumentException("TimeZone: unknown time zone id " + text_detail::QuoteForMessage(iana_id));
  }
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(
      icu::UnicodeString::fromUTF8(icu::StringPiece(iana_id.data(), static_cast<int32_t>(iana_id.size())))));
  if (!zone || IsUnknown(*zone)) {
    throw ArgumentException("TimeZone: unknown time zone id " + text_detail::QuoteForMessage(iana_id));
  }
  return TimeZone(MakeImpl(zone.release()));
}

const std::string& TimeZone::Id() const noexcept { return impl_->id; }

bool TimeZone::IsUtc() const noexcept { return impl_->zone == nullptr; }

TimeSpan TimeZone::UtcOffsetAtUtc(int64_t utc_ticks) const {
  if (!impl_->zone) return TimeSpan::Zero();
  UErrorCode status = U_ZERO_ERROR;
  int32_t raw = 0, dst = 0;
  impl_->zone->getOffset(ToUDate(utc_ticks), false, raw, dst, status);
  if (U_FAILURE(status))
    return TimeSpan::FromTicks(impl_->zone->getRawOffset() * TimeSpan::TicksPerMillisecond);
  return TimeSpan::FromTicks((static_cast<int64_t>(raw) + dst) * TimeSpan::TicksPerMillisecond);
}

TimeSpan TimeZone::UtcOffsetAtLocal(int64_t local_ticks) const {
  if (!impl_->zone) return TimeSpan::Zero();
  UErrorCode status = U_ZERO_ERROR;
  int32_t raw = 0, dst = 0;
  if (impl_->basic != nullptr) {
    // Skipped time: standard, else the former offset. Repeated time: standard, else the latter offset.
    impl_->basic->getOffsetFromLocal(ToUDate(local_ticks), UCAL_TZ_LOCAL_STANDARD_FORMER,
                                     UCAL_TZ_LOCAL_STANDARD_LATTER, raw, dst, status);
  } else {
    impl_->zone->getOffset(ToUDate(local_ticks), true, raw, dst, status);
  }
  if (U_FAILURE(status))
    return TimeSpan::FromTicks(impl_->zone->getRawOffset() * TimeSpan::TicksPerMillisecond);
  return TimeSpan::FromTicks((static_cast<int64_t>(raw) + dst) * TimeSpan::TicksPerMillisecond);
}

}  // namespace engine
